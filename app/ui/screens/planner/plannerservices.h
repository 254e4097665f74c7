#pragma once

#include "app/ui/screens/planner/plannerselection.h"
#include "app/ui/screens/planner/selectedplannerdate.h"

#include <QObject>

namespace bw {

class AppSnackbar;
class Clock;
class DatabaseProviders;
class Preferences;
class SettingsNotifier;
class ShoppingListGeneratorLauncher;

// What every planner screen works with (App.planner): the composition root's database, preferences,
// settings, clock, banners and shopping list generator, and the two planner values that outlive a
// screen, the selected day and the selection.
class PlannerServices final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::SelectedPlannerDate *selectedDate READ selectedDate CONSTANT FINAL)
    Q_PROPERTY(bw::PlannerSelection *selection READ selection CONSTANT FINAL)

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        SettingsNotifier &settings;
        const Clock &clock;
        ShoppingListGeneratorLauncher &shoppingGenerator;
        AppSnackbar &snackbar;
    };

    // Everything it is given must outlive it.
    explicit PlannerServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] SelectedPlannerDate *selectedDate()
    {
        return &m_selectedDate;
    }
    [[nodiscard]] PlannerSelection *selection()
    {
        return &m_selection;
    }
    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }

private:
    Dependencies m_dependencies;
    SelectedPlannerDate m_selectedDate;
    PlannerSelection m_selection;
};

} // namespace bw
