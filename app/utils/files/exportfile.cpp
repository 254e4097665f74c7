/*
 * Replaces one file in a folder with new bytes, by way of a temporary file that takes the target's
 * name only on commit. Each failing step throws through one helper, so a returned path means the
 * commit succeeded.
 */
#include "app/utils/files/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

[[noreturn]] void failWriting(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

QString writeExportFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder)) {
        failWriting(u"the temporary folder cannot be made"_s);
    }
    const QString path = QDir(folder).filePath(fileName);
    // QSaveFile writes through a link at its path; the link itself goes, its target is never touched.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        failWriting(u"a link in the way of the file cannot be removed"_s);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failWriting(u"the file cannot be written: "_s + file.errorString());
    }
    // Applied while the temporary file is still empty, not after the content is in it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write skips commit(), and an older file at the path then keeps its content.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        failWriting(u"the file cannot be written: "_s + file.errorString());
    }
    return path;
}

} // namespace bw
