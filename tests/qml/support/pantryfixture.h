#pragma once

#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantry/pantryservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class DatabaseProviders;
struct PantryCookingProviders;
} // namespace bw

namespace bw::test {

// The pantry screens' services for the Qt Quick tests, as PantryFixture in the module
// BrindlewickTesting: the real store on preferences in memory with their failure switch, a clock that
// moves when the test says, banners of their own and recently bought foods the test sets.
// `cookingBuilt` says whether the cook-from-pantry screen counts as built. The cook-from-pantry screen
// reads a library file of the fixture's own (with the cookbooks "starter", My Recipes, and those the
// test adds), its snapshot on timers that settle() moves on.
class PantryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::PantryServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bool cookingBuilt MEMBER m_cookingBuilt FINAL)
    // The banner on screen, empty when there is none.
    Q_PROPERTY(QString banner READ banner NOTIFY bannerChanged FINAL)

public:
    explicit PantryFixture(QObject *parent = nullptr);
    ~PantryFixture() override;

    [[nodiscard]] PantryServices *services();
    [[nodiscard]] QString banner() const;

    // Adds the items, each added now.
    Q_INVOKABLE void add(const QStringList &names);
    Q_INVOKABLE void freeze(const QString &name);
    Q_INVOKABLE void advanceDays(int days);
    Q_INVOKABLE [[nodiscard]] QStringList names() const;
    Q_INVOKABLE [[nodiscard]] QStringList basics() const;
    // Every write of the pantry fails from now on, or none.
    Q_INVOKABLE void failWrites(bool fail);
    Q_INVOKABLE void setRecentlyBought(const QStringList &names);

    // A recipe of lines ("#" starts a heading) in the cookbook, of the course (none when empty).
    Q_INVOKABLE void addRecipe(const QString &id,
        const QString &title,
        const QStringList &lines,
        const QString &cookbookId = QStringLiteral("starter"),
        const QString &course = QString(),
        bool favourite = false);
    Q_INVOKABLE void addCookbook(const QString &id, const QString &name);
    Q_INVOKABLE void deleteCookbook(const QString &id);
    // The cookbook the library shows, which the cook-from-pantry screen starts in.
    Q_INVOKABLE void selectCookbook(const QString &id);
    // Lets the library's snapshot, the ranking and the cookbooks arrive.
    Q_INVOKABLE void settle();
    // The locations the screens' actions went to ("/shopping" from a banner's "View List").
    Q_INVOKABLE [[nodiscard]] QStringList visited() const;

Q_SIGNALS:
    void bannerChanged();

private:
    class RecentlyBought;

    [[nodiscard]] DatabaseProviders &databases();
    [[nodiscard]] PantryCookingProviders &cooking();

    FakeClock m_clock;
    MemoryPreferences m_preferences;
    PantryService m_store { m_preferences, m_clock };
    PantryNotifier m_state { m_store };
    ManualTimers m_timers;
    QObject m_bannerHost;
    AppSnackbar m_snackbar { m_timers };
    std::unique_ptr<RecentlyBought> m_recentlyBought;
    bool m_cookingBuilt = false;
    QTemporaryDir m_folder;
    ManualTimers m_libraryTimers;
    QString m_selectedCookbook;
    QStringList m_visited;
    // Made on first use; declared before the services, so that they end after them.
    std::unique_ptr<DatabaseProviders> m_databases;
    std::unique_ptr<PantryCookingProviders> m_cooking;
    std::unique_ptr<PantryServices> m_services;
};

} // namespace bw::test
