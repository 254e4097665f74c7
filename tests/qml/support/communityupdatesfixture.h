#pragma once

#include "app/ui/screens/cookbooks/cookbookscreens.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The update of a downloaded community cookbook against the real update service, for the Qt Quick
// tests, as CommunityUpdatesFixture in the module BrindlewickTesting: a fake backend on loopback TLS
// where Ana publishes, Ben's session and catalogue client, the updates over the root's library, and
// the cookbook screens' services over them.
class CommunityUpdatesFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::CookbookScreens *services READ services CONSTANT FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit CommunityUpdatesFixture(QObject *parent = nullptr);
    ~CommunityUpdatesFixture() override;

    [[nodiscard]] CookbookScreens *services() const;

    // Ana publishes "Soups" (Soup, Stew, Bread), Ben downloads it whole and edits his "Soup"; Ana then
    // changes Soup and Stew and adds Pie. Answers the downloaded cookbook's id.
    Q_INVOKABLE QString downloadAndMoveOn();
    // The forced check, as the cookbooks grid's pull-to-refresh runs it, however recent the last one;
    // the number marked, -1 for none.
    Q_INVOKABLE int check();
    // The cookbook as the library holds it: "titles" (live recipes in order), "soupNotes",
    // "stepOf" (title -> first step), "marked".
    Q_INVOKABLE QVariantMap library(const QString &cookbookId) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
