#pragma once

#include <QByteArray>
#include <QString>

namespace bw {

// Writes a file the program hands to another program (an export, a shared document) into the folder,
// making the folder when needed: the bytes become the file's new content in one step, a file or link
// planted at the path is replaced and never written through, and only the user may read the file.
// Answers the path; throws std::runtime_error saying what failed.
QString writeExportFile(const QString &folder, const QString &fileName, const QByteArray &bytes);

} // namespace bw
