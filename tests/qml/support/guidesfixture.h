#pragma once

#include "app/ui/screens/settings/about/aboutscreenmodel.h"
#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"
#include "tests/support/platform/fakeurllauncher.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The about and notification settings screens' services for the Qt Quick tests, as GuidesFixture in the
// module BrindlewickTesting. The about screen's: the recording opener, the test root's clock and texts,
// a version and a bug mail that arrive when the test releases them, and the review address the test
// gives. The notification settings': a scripted push service, the preference in memory and a signed-in
// account at a fake backend of its own, with the test root's banners.
class GuidesFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::FakeUrlLauncher *launcher READ launcher CONSTANT FINAL)
    Q_PROPERTY(bw::AboutServices *about READ about NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bw::NotificationSettingsServices *notifications READ notifications NOTIFY servicesChanged FINAL)
    // How many permission requests the push service was asked.
    Q_PROPERTY(int permissionRequests READ permissionRequests NOTIFY servicesChanged FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit GuidesFixture(QObject *parent = nullptr);
    ~GuidesFixture() override;

    [[nodiscard]] FakeUrlLauncher *launcher() const;
    [[nodiscard]] AboutServices *about() const;
    [[nodiscard]] NotificationSettingsServices *notifications() const;
    [[nodiscard]] int permissionRequests() const;

    // New about services with this review address (empty: none).
    Q_INVOKABLE void makeAbout(const QString &reviewUrl);
    Q_INVOKABLE void releaseVersion(const QString &version);
    Q_INVOKABLE void releaseMail(const QString &mail);
    // New notification services: the stored flag, the present permission and the answer of a request
    // ("granted", "refused" or "unknown"), and whether reading the permission fails.
    Q_INVOKABLE void makeNotifications(bool storedOn, const QString &present, const QString &answer, bool questionFails, int answerDelayMs);

Q_SIGNALS:
    void servicesChanged();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
