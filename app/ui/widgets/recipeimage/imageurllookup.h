#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw {

namespace images {
class ImageService;
}

// Turns a server photo path into an address the picture can be loaded from. The answer comes later, on
// the UI thread: the address, or nothing when none was obtained (signed out, refused, offline).
class ImageUrlLookup : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(std::optional<QString> address)>;

    using QObject::QObject;

    // Calls answer exactly once, never before returning.
    virtual void lookUp(const QString &serverPath, Answer answer) = 0;
};

// The program's lookup: ImageService::getImageUrl, which signs the address on the backend.
class ImageServiceUrlLookup final : public ImageUrlLookup
{
    Q_OBJECT

public:
    // The service must outlive the lookup.
    explicit ImageServiceUrlLookup(images::ImageService &service, QObject *parent = nullptr);

    void lookUp(const QString &serverPath, Answer answer) override;

private:
    images::ImageService &m_service;
};

} // namespace bw
