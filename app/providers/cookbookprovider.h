#pragma once

#include "app/database/tables/recipes.h"
#include "app/providers/mirroredstate.h"
#include "app/providers/stateentry.h"

#include <QList>
#include <QObject>
#include <QString>

namespace bw {

class DatabaseProviders;
class SelectedCookbook;

// The recently viewed recipes of the selected cookbook, which the recently viewed screen shows. It
// follows the selection: a new selection replaces the list it shows.
class CookbookRecipeProviders
{
public:
    // How many recently viewed recipes the list holds at most.
    static constexpr int recentLimit = 100;

    // Both must outlive the providers.
    CookbookRecipeProviders(DatabaseProviders &databases, SelectedCookbook &selected);
    ~CookbookRecipeProviders();
    CookbookRecipeProviders(const CookbookRecipeProviders &) = delete;
    CookbookRecipeProviders &operator=(const CookbookRecipeProviders &) = delete;

    // The recently viewed recipes (view time set, not in the trash) of the selected cookbook, else of
    // "starter", newest view first, at most recentLimit.
    [[nodiscard]] ObservableState<QList<Recipe>> &allRecentRecipes();

private:
    void followSelection();

    DatabaseProviders &m_databases;
    SelectedCookbook &m_selected;
    // Ends the following of the selection with the providers.
    QObject m_context;
    StateFamily<QString, WatchedState<QList<Recipe>>> m_recentByCookbook;
    std::unique_ptr<MirroredState<QList<Recipe>>> m_recent;
};

} // namespace bw
