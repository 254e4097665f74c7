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
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The pantry screens' services for the Qt Quick tests, as PantryFixture in the module
// BrindlewickTesting: the real store on preferences in memory with their failure switch, a clock that
// moves when the test says, banners of their own and recently bought foods the test sets.
// `cookingBuilt` says whether the cook-from-pantry screen counts as built.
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

Q_SIGNALS:
    void bannerChanged();

private:
    class RecentlyBought;

    FakeClock m_clock;
    MemoryPreferences m_preferences;
    PantryService m_store { m_preferences, m_clock };
    PantryNotifier m_state { m_store };
    ManualTimers m_timers;
    QObject m_bannerHost;
    AppSnackbar m_snackbar { m_timers };
    std::unique_ptr<RecentlyBought> m_recentlyBought;
    bool m_cookingBuilt = false;
    std::unique_ptr<PantryServices> m_services;
};

} // namespace bw::test
