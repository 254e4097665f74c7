#pragma once

#include "app/platform/systemshare.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace bw {

// A share facility for tests: records every hand-over (a file with what it held) and ends each with
// the outcome set.
class FakeSystemShare final : public SystemShare
{
public:
    struct SharedText
    {
        QString text;
        QString subject;
        QRectF anchor;
    };

    struct SharedFile
    {
        QString path;
        QRectF origin;
        QString subject;
        // What the file held when it was handed over.
        QByteArray bytes;
    };

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) override
    {
        m_texts.append({ text, subject, anchor });
        co_return m_outcome;
    }

    QCoro::Task<FileShareResult> shareOrSaveFile(QString path, QRectF origin, QString subject) override
    {
        QFile file(path);
        m_files.append({ path, origin, subject, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray() });
        co_return m_fileResult;
    }

    // Forgets every hand-over recorded so far.
    void clear()
    {
        m_texts.clear();
        m_files.clear();
    }
    void setFileResult(FileShareResult result)
    {
        m_fileResult = std::move(result);
    }
    [[nodiscard]] const QList<SharedFile> &files() const
    {
        return m_files;
    }

    void setOutcome(ShareOutcome outcome)
    {
        m_outcome = outcome;
    }
    [[nodiscard]] const QList<SharedText> &texts() const
    {
        return m_texts;
    }

private:
    ShareOutcome m_outcome = ShareOutcome::Handed;
    QList<SharedText> m_texts;
    FileShareResult m_fileResult { .outcome = FileShareOutcome::Shared, .error = {} };
    QList<SharedFile> m_files;
};

} // namespace bw
