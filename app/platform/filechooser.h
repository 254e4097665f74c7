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

// The system's dialog for opening one file.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // Lets the user choose one existing local file, offering those of the MIME types (such as
    // "image/*") first. Never throws.
    [[nodiscard]] virtual QCoro::Task<FileChoice> chooseFile(QString title, QStringList mimeTypes) = 0;
};

} // namespace bw
