#pragma once

#include "app/platform/filechooser.h"

#include <QList>

namespace bw {

// File dialogs for tests: each answers the choice set for it and records what it was asked.
class FakeFileChooser final : public FileChooser
{
public:
    struct Asked
    {
        QString title;
        // The suggested name of a save dialog; empty for an open dialog.
        QString suggestedName;
        QStringList mimeTypes;
    };

    // The answers of the open and the save dialog; the default is a cancel.
    void answerOpen(FileChoice choice)
    {
        m_open = std::move(choice);
    }
    void answerSave(FileChoice choice)
    {
        m_save = std::move(choice);
    }
    [[nodiscard]] const QList<Asked> &opened() const
    {
        return m_opened;
    }
    [[nodiscard]] const QList<Asked> &saved() const
    {
        return m_saved;
    }

    [[nodiscard]] QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) override
    {
        m_opened.append({ title, {}, mimeTypes });
        // A copy: the task's return would otherwise move the answer out, and the next dialog would answer
        // an empty path.
        FileChoice answer = m_open;
        co_return answer;
    }
    [[nodiscard]] QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) override
    {
        m_saved.append({ title, suggestedName, mimeTypes });
        FileChoice answer = m_save;
        co_return answer;
    }

private:
    FileChoice m_open;
    FileChoice m_save;
    QList<Asked> m_opened;
    QList<Asked> m_saved;
};

} // namespace bw
