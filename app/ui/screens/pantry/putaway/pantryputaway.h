#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class PantryNotifier;

// What the put-away changes and how it tells the user; all of it must outlive the put-away.
struct PantryPutAwayServices
{
    PantryNotifier &pantry;
    AppSnackbar &snackbar;
    Catalogue &catalogue;
};

// Puts the foods of shopping items, given by their texts, in the pantry (pantry::pantryFoodsFromShopping):
// each becomes an item added now, and a food already on hand starts its age again. When no item holds a
// food for a pantry it says "Nothing ticked goes in a pantry" and adds nothing. Once the foods are in,
// and only while the screen still exists, it says "Put N items in your pantry", with the action
// "Remove from list" running clear when one is given. When the pantry cannot be changed it says
// "Something went wrong" and writes a diagnostic line. The shopping items themselves are never changed
// here; only clear, the caller's, removes them. The task never fails.
QCoro::Task<> putAwayInPantry(PantryPutAwayServices services, QStringList itemNames, QPointer<QObject> screen, std::function<void()> clear = {});

} // namespace bw
