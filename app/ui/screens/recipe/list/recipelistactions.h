#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/widgets/subrecipechooser/subrecipechooserrows.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class DatabaseProviders;

// What the recipe list asks its user before a bulk action: the screen shows each question and answers
// when the user does; nothing stands for a dismissed sheet or dialog.
class RecipeListPrompts
{
public:
    virtual ~RecipeListPrompts() = default;
    // Whether the screen is still shown: banners and the end of selection wait for it.
    [[nodiscard]] virtual bool isShown() const = 0;
    virtual QCoro::Task<bool> confirmDelete(int count) = 0;
    // The cookbook sheet of a move or a copy.
    virtual QCoro::Task<std::optional<QString>> chooseCookbook(bool copy, QList<Cookbook> cookbooks) = 0;
    virtual QCoro::Task<std::optional<QString>> chooseCourse() = 0;
    virtual QCoro::Task<std::optional<QString>> chooseCategory() = 0;
    // The sub-recipe chooser over the ids: the ids to act on, or nothing when it was dismissed.
    virtual QCoro::Task<std::optional<QStringList>> chooseSubRecipes(SubRecipeAction action, QStringList recipeIds) = 0;
};

namespace recipelist {

// The cookbooks a bulk move or copy may go to: the user's own and shared ones that grant "edit" or "add",
// in the list's order, the listed cookbook among them.
[[nodiscard]] QList<Cookbook> bulkTargetCookbooks(const QList<Cookbook> &cookbooks, const recipeview::Collaboration &collaboration);

} // namespace recipelist

// The recipe list's actions on recipes: the six bulk actions on a copy of the selection, each waiting for
// one database call per recipe without an enclosing transaction, and the single delete with undo. A bulk
// action answers true when it ran to its end (the selection then ends) and false when it stopped early or
// a call failed (the selection stays). Its loading banner always ends: the closing banner replaces it, a
// failed call replaces it with "Something went wrong" and the reason, and an action that gives up (the
// screen went) takes it away.
class RecipeListActions final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        AppSnackbar &snackbar;
        const AppLocalizations &catalogue;
        const recipeview::Collaboration &collaboration;
        RecipeListPrompts &prompts;
    };

    // Everything given must outlive the actions.
    explicit RecipeListActions(Dependencies dependencies, QObject *parent = nullptr);

    QCoro::Task<bool> bulkDelete(QStringList recipeIds);
    QCoro::Task<bool> bulkMove(QStringList recipeIds);
    QCoro::Task<bool> bulkCopy(QStringList recipeIds);
    QCoro::Task<bool> bulkFavorite(QStringList recipeIds);
    QCoro::Task<bool> bulkSetCourse(QStringList recipeIds);
    QCoro::Task<bool> bulkSetCategory(QStringList recipeIds);
    // Moves the recipe to the trash and offers "Undo", which restores it (into the home cookbook when its
    // own is gone). False, without a banner, when the move failed.
    QCoro::Task<bool> trashWithUndo(QString recipeId);
    // The context menu's changes, reported to nobody when they fail.
    QCoro::Task<> setFavorite(QString recipeId, bool favorite);
    QCoro::Task<> duplicate(QString recipeId);

private:
    QCoro::Task<bool> moveOrCopy(QStringList recipeIds, bool copy);
    QCoro::Task<std::optional<QStringList>> withSubRecipes(SubRecipeAction action, QStringList recipeIds);
    [[nodiscard]] bool shown() const;
    // Within a catch: logs the failure and, while the screen is shown, tells the user.
    void reportFailure();
    // Writes the same changes into each recipe; false when one failed or the list went away meanwhile.
    QCoro::Task<bool> updateEach(QStringList recipeIds, RecipesCompanion changes);

    Dependencies m_dependencies;
};

} // namespace bw
