#pragma once

#include "app/ui/widgets/community/communitywidgetsqml.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The community controls over the one fake backend on loopback TLS, for the Qt Quick tests, as
// CommunityWidgetsFixture in the module BrindlewickTesting: Ben's session, the catalogue client, and a
// web photo fetcher that may reach the fake, which the engine's "webphoto" provider uses while the
// fixture lives, so the controls load their photos through the real provider.
class CommunityWidgetsFixture : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::community::CommunityWidgetServices *services READ services CONSTANT FINAL)
    // The backend's base address, for the addresses the tests expect.
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT FINAL)

public:
    static void setRoot(AppRoot *root);
    // Puts the engine's program providers back, over the root's fetcher, once a fixture that lent the
    // engine its own fetcher goes.
    static void restorePictures(QQmlEngine &engine);

    explicit CommunityWidgetsFixture(QObject *parent = nullptr);
    ~CommunityWidgetsFixture() override;

    [[nodiscard]] community::CommunityWidgetServices *services() const;
    [[nodiscard]] QString baseUrl() const;

    // A feed record read from its JSON as the feed answers it.
    Q_INVOKABLE QVariant recipeItem(const QString &json) const;
    Q_INVOKABLE QVariant publicationItem(const QString &json) const;
    // A picture of the size and colour served at the publication's public photo path.
    Q_INVOKABLE void addPhoto(const QString &publicationId, const QString &path, int width, int height, const QString &color);
    // The next request to the path (as the backend logs it, decoded) is answered only after that wait.
    Q_INVOKABLE void delayNext(const QString &path, int milliseconds);
    // The requests for public community photos and avatars the backend received so far.
    Q_INVOKABLE int photoRequests() const;
    Q_INVOKABLE void signIn();
    // Ben follows a new account of the id, name and stored avatar (empty for none).
    Q_INVOKABLE void follow(const QString &creatorId, const QString &name, const QString &avatar);
    Q_INVOKABLE int followRequests() const;

    void classBegin() override;
    void componentComplete() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
