#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The local photo files for QML: PhotoFiles.imageUrl(reference) is the image source of a photo
// reference (what a FileImage and the full-screen viewer load), and PhotoFiles.invalidate(path) makes
// the pictures look at a rewritten file again.
class PhotoFilesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoFiles)
    QML_SINGLETON

public:
    using QObject::QObject;

    // A web address through the guarded web photo provider and its disk cache; anything else as a file.
    Q_INVOKABLE QUrl imageUrl(const QString &reference) const;
    // Whether the process's cache takes the reference for a usable photo.
    Q_INVOKABLE bool exists(const QString &reference) const;
    Q_INVOKABLE void invalidate(const QString &path) const;
};

} // namespace bw
