#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

// What the user chose in the system's file dialog.
struct FileChoice
{
    // The chosen local file; none when the user cancelled or the dialog could not be shown.
    std::optional<QString> path;
    // Why no dialog could be shown or no file came back; empty when the user simply cancelled.
    QString error;
};

// The system's dialogs for opening one file and for choosing where to save one.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // Lets the user choose one existing local file, offering those of the MIME types (such as
    // "image/*") first. Never throws.
    [[nodiscard]] virtual QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) = 0;
    // Lets the user choose a place and a name to save a file under, suggesting the name; the chosen
    // file need not exist yet, and the caller writes it. Never throws.
    [[nodiscard]] virtual QCoro::Task<FileChoice> chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes) = 0;
};

} // namespace bw
