/*
 * Carries out the recipe list's changes to recipes, from asking the user to writing each row and
 * showing the closing banner. A bulk action gets its answers through the prompts, then awaits one
 * DAO call per recipe in turn, so recipes handled before a failure keep their change. Every await
 * can outlive the list: a QPointer guard is tested before members are used again, and shown()
 * decides whether a banner may still appear. Move and copy share one routine, and course and
 * category share updateEach().
 */
#include "app/ui/screens/recipe/list/recipelistactions.h"

#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/lifecycle/uncaught.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QHash>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace recipelist {

// Drops just the cookbooks that the collaboration data marks as read-only. Nothing is compared
// with the cookbook the recipes are in now, so that one can be chosen too.
QList<Cookbook> bulkTargetCookbooks(const QList<Cookbook> &cookbooks, const recipeview::Collaboration &collaboration)
{
    QList<Cookbook> targets;
    for (const Cookbook &cookbook : cookbooks) {
        if (!recipeview::isReadOnly(collaboration, cookbook.id())) {
            targets.append(cookbook);
        }
    }
    return targets;
}

} // namespace recipelist

namespace {

// Points the copy's links to one sub-recipe at that sub-recipe's copy; a link the copy has to both is
// left as it is.
void relinkSubRecipe(Executor &executor, const QString &copyId, const QString &originalId, const QString &replacementId)
{
    // The values bind in the order of the question marks: new target, copy, old target. Limiting
    // the source to the copy leaves the original recipe's own links alone.
    executor.execute(
        u"UPDATE OR IGNORE recipe_links SET linked_recipe_id = ? WHERE source_recipe_id = ? AND linked_recipe_id = ?"_s, { replacementId, copyId, originalId });
}

// The copies of one run get ids of their own, also within one millisecond.
QString copyId(qint64 milliseconds, qsizetype index)
{
    // With milliseconds 1700000000000, the first two copies become "recipe_1700000000000_0" and
    // "recipe_1700000000000_1".
    return u"recipe_"_s + QString::number(milliseconds) + u'_' + QString::number(index);
}

} // namespace

RecipeListActions::RecipeListActions(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(dependencies)
{
}

bool RecipeListActions::shown() const
{
    return m_dependencies.prompts.isShown();
}

void RecipeListActions::reportFailure()
{
    const QString detail = currentExceptionText();
    // Logged before the check below, so the failure leaves a trace even when the screen is no
    // longer shown.
    diag(u"RecipeList", u"A bulk action failed: "_s + detail);
    // The reason goes to the log: it names tables and statements, which say nothing to the user.
    if (shown()) {
        m_dependencies.snackbar.error(m_dependencies.catalogue.errorGeneric());
    }
}

// Settles which ids a move or copy works on. Without linked sub-recipes the ids come back
// unchanged and no question is asked; otherwise the chooser's answer counts, and nullopt tells the
// caller to stop. Exceptions are not caught here but reach the catch in moveOrCopy().
QCoro::Task<std::optional<QStringList>> RecipeListActions::withSubRecipes(SubRecipeAction action, QStringList recipeIds)
{
    QPointer<RecipeListActions> guard(this);
    QCoro::Task<bool> looking = m_dependencies.databases.recipeDao().run([recipeIds](RecipeDao &dao) { return hasAnyLinkedSubRecipes(dao, recipeIds); });
    const bool involved = co_await looking;
    if (!guard) {
        co_return std::nullopt;
    }
    if (!involved) {
        co_return recipeIds;
    }
    // A question put to a screen that is not shown could not be answered, so the action gives up
    // first.
    if (!shown()) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QStringList>> choosing = m_dependencies.prompts.chooseSubRecipes(action, recipeIds);
    std::optional<QStringList> chosen = co_await choosing;
    if (!guard) {
        co_return std::nullopt;
    }
    co_return chosen;
}

QCoro::Task<bool> RecipeListActions::bulkDelete(QStringList recipeIds)
{
    QPointer<RecipeListActions> guard(this);
    // Starts as the selection and is replaced when the chooser returns a different set, so the
    // count and the loop below work on what the user agreed to.
    QStringList ids = recipeIds;
    try {
        QCoro::Task<bool> looking = m_dependencies.databases.recipeDao().run([recipeIds](RecipeDao &dao) { return hasAnyLinkedSubRecipes(dao, recipeIds); });
        const bool involved = co_await looking;
        if (!guard) {
            co_return false;
        }
        // The user gets one question, not two: the chooser when sub-recipes are linked, the plain
        // confirmation otherwise. Dismissing or declining returns false before anything has been
        // written.
        if (involved) {
            QCoro::Task<std::optional<QStringList>> choosing = m_dependencies.prompts.chooseSubRecipes(SubRecipeAction::Delete, recipeIds);
            const std::optional<QStringList> chosen = co_await choosing;
            if (!guard || !chosen) {
                co_return false;
            }
            ids = *chosen;
        } else {
            QCoro::Task<bool> confirming = m_dependencies.prompts.confirmDelete(static_cast<int>(recipeIds.size()));
            const bool confirmed = co_await confirming;
            if (!guard || !confirmed) {
                co_return false;
            }
        }
        const int count = static_cast<int>(ids.size());
        LoadingBanner progress;
        // Small runs go without a loading banner: five recipes show just the closing one, six show
        // both.
        if (count > 5 && shown()) {
            progress = m_dependencies.snackbar.loadingUntilDone(m_dependencies.catalogue.countRecipesMovedToTrash(count));
        }
        for (const QString &id : ids) {
            // Awaited one at a time. If the third of four calls throws, the first two recipes stay
            // in the trash and the fourth is not tried.
            QCoro::Task<> trashing = m_dependencies.databases.recipeDao().run([id](RecipeDao &dao) { dao.moveToTrash(id); });
            co_await trashing;
            if (!guard) {
                co_return false;
            }
        }
        // By now the recipes are in the trash; false here just means there was no screen left to
        // tell.
        if (!shown()) {
            co_return false;
        }
        m_dependencies.snackbar.info(m_dependencies.catalogue.countRecipesMovedToTrash(count));
        co_return true;
    } catch (...) {
        // reportFailure() reads members, so it may run only while the object exists.
        if (guard) {
            reportFailure();
        }
        co_return false;
    }
}

QCoro::Task<bool> RecipeListActions::bulkMove(QStringList recipeIds)
{
    QCoro::Task<bool> moving = moveOrCopy(std::move(recipeIds), false);
    co_return co_await moving;
}

QCoro::Task<bool> RecipeListActions::bulkCopy(QStringList recipeIds)
{
    QCoro::Task<bool> copying = moveOrCopy(std::move(recipeIds), true);
    co_return co_await copying;
}

QCoro::Task<bool> RecipeListActions::moveOrCopy(QStringList recipeIds, bool copy)
{
    QPointer<RecipeListActions> guard(this);
    const ObservableState<QList<Cookbook>> &listed = m_dependencies.databases.allCookbooks();
    // A list that has not loaded yet counts as empty and so takes the branch below. The local copy
    // also keeps the choices steady when the provider's list changes later.
    const QList<Cookbook> cookbooks = listed.value().value_or(QList<Cookbook>());
    if (cookbooks.size() <= 1) {
        m_dependencies.snackbar.info(m_dependencies.catalogue.recipeListCreateCookbookFirst());
        co_return false;
    }
    try {
        QCoro::Task<std::optional<QString>> choosing
            = m_dependencies.prompts.chooseCookbook(copy, recipelist::bulkTargetCookbooks(cookbooks, m_dependencies.collaboration));
        const std::optional<QString> target = co_await choosing;
        // Covers a list that went away, a dismissed sheet and a hidden screen alike; nothing has
        // been written yet.
        if (!guard || !target || !shown()) {
            co_return false;
        }
        // Asked after the cookbook, so a user who dismisses the cookbook sheet never sees the
        // sub-recipe question.
        QCoro::Task<std::optional<QStringList>> including = withSubRecipes(copy ? SubRecipeAction::Copy : SubRecipeAction::Move, recipeIds);
        const std::optional<QStringList> ids = co_await including;
        if (!guard || !ids) {
            co_return false;
        }
        const int count = static_cast<int>(ids->size());
        LoadingBanner progress;
        if (shown()) {
            progress = m_dependencies.snackbar.loadingUntilDone(
                copy ? m_dependencies.catalogue.recipeListCopyingRecipes(count) : m_dependencies.catalogue.recipeListMovingRecipes(count));
        }
        // Refers to the optional held in this coroutine's frame, so it stays valid across the
        // awaits; the lambdas still take copies of their own.
        const QString &cookbookId = *target;
        if (copy) {
            // Sub-recipes copied in the same run are linked from the copies instead of the originals.
            QHash<QString, QString> copies;
            // Read once for the whole run, so the index alone tells the copies apart.
            const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
            for (qsizetype index = 0; index < ids->size(); ++index) {
                const QString id = ids->at(index);
                const QString newId = copyId(stamp, index);
                QCoro::Task<> duplicating = m_dependencies.databases.recipeDao().run(
                    [id, newId, cookbookId](RecipeDao &dao) { dao.duplicateRecipe(id, { .newId = newId, .targetCookbookId = cookbookId }); });
                co_await duplicating;
                if (!guard) {
                    co_return false;
                }
                // Maps original id to copy id, and only after the duplication has succeeded.
                copies.insert(id, newId);
            }
            // Relinking waits until all copies exist, because a recipe may link to one that is
            // copied later in the loop. A single copy has no other copy to point to.
            if (copies.size() > 1) {
                for (auto copied = copies.cbegin(); copied != copies.cend(); ++copied) {
                    const QString &copyOfRecipe = copied.value();
                    // One database call per copy, trying each pair of the map. If r1 links to r2
                    // and they were copied to c1 and c2, a link from c1 to r2 becomes one from c1
                    // to c2. Pairs without a matching link change nothing.
                    QCoro::Task<> relinking = m_dependencies.databases.database().run([copyOfRecipe, copies](Executor &executor) {
                        for (auto sub = copies.cbegin(); sub != copies.cend(); ++sub) {
                            relinkSubRecipe(executor, copyOfRecipe, sub.key(), sub.value());
                        }
                    });
                    co_await relinking;
                    if (!guard) {
                        co_return false;
                    }
                }
            }
        } else {
            // A move writes the cookbook id alone. The recipes keep their ids, so links between
            // them need no rewriting.
            for (const QString &id : *ids) {
                QCoro::Task<int> moving = m_dependencies.databases.recipeDao().run(
                    [id, cookbookId](RecipeDao &dao) { return dao.updateRecipeFields(id, { .cookbookId = cookbookId }); });
                co_await moving;
                if (!guard) {
                    co_return false;
                }
            }
        }
        if (!shown()) {
            co_return false;
        }
        // The count is that of the settled ids, so it can differ from the number of recipes first
        // selected.
        m_dependencies.snackbar.success(
            copy ? m_dependencies.catalogue.recipeListRecipesCopied(count) : m_dependencies.catalogue.recipeListRecipesMoved(count));
        co_return true;
    } catch (...) {
        if (guard) {
            reportFailure();
        }
        co_return false;
    }
}

QCoro::Task<bool> RecipeListActions::bulkFavorite(QStringList recipeIds)
{
    QPointer<RecipeListActions> guard(this);
    const int count = static_cast<int>(recipeIds.size());
    LoadingBanner progress;
    try {
        if (count > 5 && shown()) {
            progress = m_dependencies.snackbar.loadingUntilDone(m_dependencies.catalogue.countRecipesFavorited(count));
        }
        for (const QString &id : recipeIds) {
            // Passes true whatever the recipe's present state, so a mixed selection is treated
            // alike.
            QCoro::Task<int> marking = m_dependencies.databases.recipeDao().run([id](RecipeDao &dao) { return dao.toggleFavorite(id, true); });
            co_await marking;
            if (!guard) {
                co_return false;
            }
        }
    } catch (...) {
        if (guard) {
            reportFailure();
        }
        co_return false;
    }
    // Reached only after the last write; a hidden screen gets no banner and the caller gets false.
    if (!shown()) {
        co_return false;
    }
    m_dependencies.snackbar.info(m_dependencies.catalogue.countRecipesFavorited(count));
    co_return true;
}

QCoro::Task<bool> RecipeListActions::bulkSetCourse(QStringList recipeIds)
{
    QPointer<RecipeListActions> guard(this);
    QCoro::Task<std::optional<QString>> choosing = m_dependencies.prompts.chooseCourse();
    std::optional<QString> course;
    try {
        // An exception from the question surfaces at this await. Nothing has been written by then,
        // so the action simply ends.
        course = co_await choosing;
    } catch (...) {
        co_return false;
    }
    // Tests whether there is an answer, not whether its text is empty: only a dismissed question
    // stops here, and an empty id would be passed on.
    if (!guard || !course) {
        co_return false;
    }
    QCoro::Task<bool> updating = updateEach(recipeIds, { .courseId = *course });
    const bool updated = co_await updating;
    // Needs no guard of its own: updateEach() answers true only when the list still exists and its
    // screen is shown, so the members below may be used.
    if (!updated) {
        co_return false;
    }
    m_dependencies.snackbar.info(m_dependencies.catalogue.courseSetForRecipes(static_cast<int>(recipeIds.size())));
    co_return true;
}

QCoro::Task<bool> RecipeListActions::bulkSetCategory(QStringList recipeIds)
{
    QPointer<RecipeListActions> guard(this);
    QCoro::Task<std::optional<QString>> choosing = m_dependencies.prompts.chooseCategory();
    std::optional<QString> category;
    try {
        category = co_await choosing;
    } catch (...) {
        co_return false;
    }
    if (!guard || !category) {
        co_return false;
    }
    // The one category replaces the recipe's whole list.
    QCoro::Task<bool> updating = updateEach(recipeIds, { .categoryId = *category });
    const bool updated = co_await updating;
    if (!updated) {
        co_return false;
    }
    m_dependencies.snackbar.info(m_dependencies.catalogue.categorySetForCount(static_cast<int>(recipeIds.size())));
    co_return true;
}

QCoro::Task<bool> RecipeListActions::updateEach(QStringList recipeIds, RecipesCompanion changes)
{
    QPointer<RecipeListActions> guard(this);
    try {
        for (const QString &id : recipeIds) {
            // Each call gets its own copy of the changes, and all recipes receive the same field
            // values.
            QCoro::Task<int> setting = m_dependencies.databases.recipeDao().run([id, changes](RecipeDao &dao) { return dao.updateRecipeFields(id, changes); });
            co_await setting;
            if (!guard) {
                co_return false;
            }
        }
    } catch (...) {
        co_return false;
    }
    // False can therefore also mean that every recipe was written but the screen is no longer
    // shown.
    co_return shown();
}

QCoro::Task<bool> RecipeListActions::trashWithUndo(QString recipeId)
{
    QPointer<RecipeListActions> guard(this);
    try {
        QCoro::Task<> trashing = m_dependencies.databases.recipeDao().run([recipeId](RecipeDao &dao) { dao.moveToTrash(recipeId); });
        co_await trashing;
    } catch (...) {
        co_return false;
    }
    if (!guard) {
        co_return false;
    }
    // Unlike the bulk actions, a hidden screen does not turn the answer into false: the recipe has
    // been moved, and just the offer to undo is left out.
    if (shown()) {
        // Taken out of the member so that the undo callback does not capture this object. The
        // button may be pressed after the list has gone; the providers must still exist then.
        DatabaseProviders &databases = m_dependencies.databases;
        m_dependencies.snackbar.successWithAction(
            m_dependencies.catalogue.countRecipesMovedToTrash(1), m_dependencies.catalogue.actionUndo(), [&databases, recipeId] {
                // A failing undo is not reported.
                [](DaoEntry<RecipeDao> dao, QString id) -> QCoro::Task<> {
                    // The DAO entry and the id come in as parameters because a coroutine copies
                    // its parameters into its frame. Captures would live in the temporary lambda,
                    // which is destroyed once the call returns, while the restore may still be
                    // suspended.
                    try {
                        QCoro::Task<int> restoring = dao.run([id](RecipeDao &recipes) { return recipes.restoreRecipe(id); });
                        co_await restoring;
                    } catch (...) {
                    }
                }(databases.recipeDao(), recipeId);
            });
    }
    co_return true;
}

QCoro::Task<> RecipeListActions::setFavorite(QString recipeId, bool favorite)
{
    // Needs no guard, since no member is touched after the await.
    try {
        QCoro::Task<int> marking
            = m_dependencies.databases.recipeDao().run([recipeId, favorite](RecipeDao &dao) { return dao.toggleFavorite(recipeId, favorite); });
        co_await marking;
    } catch (...) {
    }
}

QCoro::Task<> RecipeListActions::duplicate(QString recipeId)
{
    try {
        // Unlike a bulk copy, passes neither a new id nor a target cookbook and leaves both to the
        // DAO.
        QCoro::Task<> duplicating = m_dependencies.databases.recipeDao().run([recipeId](RecipeDao &dao) { dao.duplicateRecipe(recipeId); });
        co_await duplicating;
    } catch (...) {
    }
}

} // namespace bw

#include "moc_recipelistactions.cpp"
