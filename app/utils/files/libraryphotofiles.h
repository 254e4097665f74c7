#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// Deletes the photo files of the library that the references name, once no row names them any more:
// only a regular file whose canonical path lies inside the documents folder's "images" (at any depth),
// since stored references also come from restores, transfers and the sync and must never lead to
// another file of the computer. Empty references, server photo paths, web addresses and missing files
// are passed over; a file that cannot be deleted is logged and the rest go on. Answers the canonical
// paths deleted, and tells the picture views' FileExistsCache on the UI thread. Runs where it is called
// (a database job's worker thread, for one).
QStringList removeLibraryPhotos(const QStringList &references, const QString &documentsFolder);

} // namespace bw
