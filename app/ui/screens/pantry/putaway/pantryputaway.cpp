/*
 * Filters shopping texts down to pantry foods, saves them in one awaited call and reports the
 * outcome by snackbar. The coroutine takes its arguments by value, since it goes on after its
 * caller has moved on. The screen is checked only before the success message.
 */
#include "app/ui/screens/pantry/putaway/pantryputaway.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantry/recentlybought.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

#include <exception>

namespace bw {

QCoro::Task<> putAwayInPantry(PantryPutAwayServices services, QStringList itemNames, QPointer<QObject> screen, std::function<void()> clear)
{
    const QStringList foods = pantry::pantryFoodsFromShopping(itemNames);
    if (foods.isEmpty()) {
        services.snackbar.info(services.catalogue.texts().shoppingPutAwayNothing());
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await services.pantry.addAll(foods);
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before the screen, so a failed save is told even when the user has left.
    if (failure) {
        diag(u"Pantry", u"Putting the ticked items away failed: " % failureMessage(failure));
        services.snackbar.error(services.catalogue.texts().errorGeneric());
        co_return;
    }
    if (!screen) {
        co_return;
    }
    // Read after the wait: the language may have changed while the pantry was saved.
    const AppLocalizations &shown = services.catalogue.texts();
    const QString message = shown.shoppingPutAwayDone(int(foods.size()));
    // An empty std::function throws when called, so without clear the banner offers no action.
    if (clear) {
        services.snackbar.successWithAction(message, shown.shoppingPutAwayClear(), std::move(clear));
    } else {
        services.snackbar.success(message);
    }
}

} // namespace bw
