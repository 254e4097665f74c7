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
        co_return m_open;
    }
    [[nodiscard]] QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) override
    {
        m_saved.append({ title, suggestedName, mimeTypes });
        co_return m_save;
    }

private:
    FileChoice m_open;
    FileChoice m_save;
    QList<Asked> m_opened;
    QList<Asked> m_saved;
};

} // namespace bw
