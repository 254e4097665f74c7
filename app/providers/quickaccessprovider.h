#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/database/tables/recipes.h"
#include "app/providers/observablestate.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>

namespace bw {

class Clock;
class DatabaseProviders;
class SettingsNotifier;

// Where a recipe of the jump-back-in list comes from; only compared.
enum class QuickAccessSource { MealPlan, Pinned, Recent };

struct JumpBackInEntry
{
    Recipe recipe;
    QuickAccessSource source = QuickAccessSource::Recent;

    friend bool operator==(const JumpBackInEntry &, const JumpBackInEntry &) = default;
};

// The four settings the list is made from, read together so that any other setting's change is ignored.
struct QuickAccessSettings
{
    bool showMealPlan = true;
    bool showPinned = true;
    bool showHistory = true;
    int historyCount = 20;

    friend bool operator==(const QuickAccessSettings &, const QuickAccessSettings &) = default;
};

// The jump-back-in list of one cookbook: today's planned recipes of every cookbook (custom meals and
// recipes in the trash left out), then the cookbook's pinned recipes, then its recently viewed ones,
// each recipe once, under the first source that brought it. Each part is read only while its setting
// is on. The list is made again when the recipes change, when one of the four settings
// changes, when today's plan changes and at the next local midnight, so that "today" moves on with the
// calendar. A failed read makes the state an error; a newer computation supersedes a running one.
class JumpBackInState final : public ObservableState<QList<JumpBackInEntry>>
{
public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        SettingsNotifier &settings;
        const Clock &clock;
    };

    // Everything it is given must outlive it.
    JumpBackInState(Dependencies dependencies, QString cookbookId, QObject *parent = nullptr);

    [[nodiscard]] const QString &cookbookId() const;

private:
    void recompute();
    QCoro::Task<> compute(int run);
    // Today's plans, followed from now on; none while the plan is not shown.
    const ObservableState<QList<MealPlanWithRecipe>> *followTodaysPlans();
    void armMidnight();

    Dependencies m_dependencies;
    QString m_cookbookId;
    QuickAccessSettings m_settings;
    QDateTime m_planDay;
    QMetaObject::Connection m_planConnection;
    QTimer m_midnight;
    int m_runs = 0;
};

// The jump-back-in lists by cookbook id: a cookbook's list lives while someone holds it and is made
// afresh when asked for again after the last holder let it go.
class JumpBackInFamily
{
public:
    explicit JumpBackInFamily(JumpBackInState::Dependencies dependencies);

    [[nodiscard]] std::shared_ptr<JumpBackInState> get(const QString &cookbookId);

private:
    JumpBackInState::Dependencies m_dependencies;
    std::map<QString, std::weak_ptr<JumpBackInState>> m_states;
};

} // namespace bw
