#pragma once

#include "app/ui/screens/settings/account/accountscreenservices.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The account screen's services in the Qt Quick tests, as AccountFixture in the module
// BrindlewickTesting: one device's program stack (its library, sign-in through the fake browser, photo
// service, community catalogue and sync) against a fake backend of its own with the account "u1",
// "Zoë", and the banners that stack shows.
class AccountFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::AccountScreenServices *services READ services CONSTANT FINAL)
    // The banners shown, oldest first, each "kind: message".
    Q_PROPERTY(QStringList banners READ banners NOTIFY changed FINAL)
    // The location of the fixture's router (where the invitation goes).
    Q_PROPERTY(QString location READ location NOTIFY changed FINAL)

public:
    explicit AccountFixture(QObject *parent = nullptr);
    ~AccountFixture() override;

    [[nodiscard]] AccountScreenServices *services() const;
    [[nodiscard]] QStringList banners() const;
    [[nodiscard]] QString location() const;

    // Signs "u1" in at once, through the fake browser.
    Q_INVOKABLE void signIn();
    // false: the browser only records the address, so a sign-in stays under way.
    Q_INVOKABLE void setBrowserFollows(bool follows);
    // The next request of the method and path is answered with the status and JSON body.
    Q_INVOKABLE void failNext(const QString &method, const QString &path, int status, const QString &body = {});
    // The account's publications with these download counts, and followers of it.
    Q_INVOKABLE void publish(const QVariantList &downloads, int followers);
    // The picker hands over a picture of its own; empty: the user cancels.
    Q_INVOKABLE void answerPick(bool picture);
    Q_INVOKABLE [[nodiscard]] bool accountExists() const;
    // Which locations count as built screens: every one, or every one but "/community".
    Q_INVOKABLE void setCommunityBuilt(bool built);

Q_SIGNALS:
    void changed();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
