#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The cover thumbnail's layout for QML (see cookbookCoverLayout), over the process's photo-exists cache.
class CookbookCoverFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double radius(double size) const;
    Q_INVOKABLE int decodeHeight(double size) const;
    Q_INVOKABLE bool showsCover(const QString &imagePath) const;
};

} // namespace bw
