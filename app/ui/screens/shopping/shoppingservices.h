#pragma once

#include "app/ui/screens/planner/idselection.h"

#include <QObject>

namespace bw {

class AppSnackbar;
class Clock;
class DatabaseProviders;
class IngredientSuggestionService;
class OneShotTimers;
class Preferences;

namespace neighbours {
class CollabService;
class FamilyService;
class HomeWidgetService;
class SyncService;
} // namespace neighbours

// What every shopping screen works with (App.shopping): the composition root's database,
// preferences, clock, timers and banners, the neighbours that collaboration, sharing and the home
// screens provide, and the selection, which outlives a screen.
class ShoppingServices final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::IdSelection *selection READ selection CONSTANT FINAL)

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        const Clock &clock;
        // The check-off grace periods and the collaboration poll.
        OneShotTimers &timers;
        AppSnackbar &snackbar;
        neighbours::CollabService &collab;
        neighbours::SyncService &sync;
        neighbours::FamilyService &family;
        neighbours::HomeWidgetService &homeWidgets;
        // The names the add controls suggest; none, and they suggest nothing.
        IngredientSuggestionService *suggestions = nullptr;
    };

    // Everything it is given must outlive it.
    explicit ShoppingServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] IdSelection *selection()
    {
        return &m_selection;
    }
    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }

private:
    Dependencies m_dependencies;
    IdSelection m_selection;
};

} // namespace bw
