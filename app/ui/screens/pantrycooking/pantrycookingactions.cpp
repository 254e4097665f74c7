/*
 * Sends a match's missing foods to the shopping list, or one food to the pantry, and reports by
 * banner. Both actions hold a QPointer to their object and check it after the wait, before they
 * touch a member again. The undo goes through removeFromPantry, which works without that object.
 */
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"

#include "app/database/appdatabase.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/preferences.h"
#include "app/providers/observablestate.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantrycooking/missingfoodslist.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QPointer>

#include <exception>

namespace bw {

using namespace Qt::StringLiterals;

namespace {

const QString lastListKey = u"shoppingLastListId"_s;

// A pantry change that failed is told, and the state stays as it was.
void reportPantryFailure(AppSnackbar &snackbar, const Catalogue &catalogue, const std::exception_ptr &failure)
{
    diag(u"PantryCooking", u"Changing the pantry failed: "_s + failureMessage(failure));
    snackbar.error(catalogue.texts().errorGeneric());
}

// The banner's undo, which may run after the screen has gone: it holds only what the program keeps.
QCoro::Task<> removeFromPantry(PantryNotifier *pantry, AppSnackbar *snackbar, const Catalogue *catalogue, QString name)
{
    // The undo's caller does not await this task, so a failure has to be told here or it would go
    // unnoticed.
    try {
        co_await pantry->remove(name);
    } catch (...) {
        reportPantryFailure(*snackbar, *catalogue, std::current_exception());
    }
}

} // namespace

PantryCookingActions::PantryCookingActions(Dependencies dependencies, QObject *parent) : QObject(parent), m_services(std::move(dependencies))
{
}

QCoro::Task<> PantryCookingActions::addMissingToShoppingList(pantry::PantryRecipeMatch match)
{
    const QPointer<PantryCookingActions> guard(this);
    const QString defaultName = m_services.catalogue.texts().defaultShoppingListName();
    const std::optional<QString> storedListId = m_services.preferences.string(lastListKey);
    // The match must carry a library recipe, as it is read without a check.
    const Recipe &recipe = match.libraryRecipe->recipe;
    std::exception_ptr failure;
    std::optional<MissingFoodsAddition> addition;
    try {
        // The work gets its own copies of the lines, ids and texts, so it reads nothing from this
        // object while it runs.
        addition = co_await m_services.database.run(
            [lines = match.toBuy(), storedListId, defaultName, recipeId = recipe.id(), recipeTitle = recipe.title()](
                Executor &executor) { return addMissingFoods(executor, lines, storedListId, defaultName, recipeId, recipeTitle); });
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before any use of m_services, which goes away with this object; a failure is then not
    // reported either.
    if (!guard) {
        co_return;
    }
    const AppLocalizations &texts = m_services.catalogue.texts();
    // The addition is missing only when the run threw, so failure is set here.
    if (!addition) {
        diag(u"PantryCooking", u"Adding missing foods failed: "_s + failureMessage(failure));
        m_services.snackbar.error(texts.shoppingAddError(failureMessage(failure)));
        co_return;
    }
    const QString &list = addition->list.name();
    QString message;
    // With 2 added and 1 combined the message names both, with 3 and 0 only the added, with 0 and
    // 2 only the combined. With 0 and 0 the second branch reports 0 added.
    if (addition->added > 0 && addition->combined > 0) {
        message = texts.shoppingAddedAndCombined(addition->added, addition->combined, list);
    } else if (addition->combined == 0) {
        message = texts.shoppingAddedToList(addition->added, list);
    } else {
        message = texts.shoppingItemsUpdated(addition->combined, list);
    }
    // The action holds a copy of go, as the banner may outlast this object.
    m_services.snackbar.successWithAction(message, texts.viewList(), [go = m_services.go] { go(u"/shopping"_s); });
}

QCoro::Task<> PantryCookingActions::addToPantryWithUndo(QString name)
{
    const QPointer<PantryCookingActions> guard(this);
    std::exception_ptr failure;
    try {
        co_await m_services.pantry.add(name);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (failure) {
        reportPantryFailure(m_services.snackbar, m_services.catalogue, failure);
        co_return;
    }
    const AppLocalizations &texts = m_services.catalogue.texts();
    m_services.snackbar.successWithAction(texts.pantryCookAddedToPantry(name),
        texts.actionUndo(),
        [pantry = &m_services.pantry, snackbar = &m_services.snackbar, catalogue = &m_services.catalogue, name] {
            // The name is passed by value, so the removal keeps its own copy even if the banner
            // drops this action while it is under way.
            removeFromPantry(pantry, snackbar, catalogue, name);
        });
}

} // namespace bw
