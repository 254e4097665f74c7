/*
 * Passes the screen state on to the header's bindings: the getters read the state on each call and
 * keep no copy, and the state's change signals are repeated under the same names. The texts are
 * put together while being read, so a binding shows a new one only after the signal its property
 * names has fired. The state is held by reference and has to outlive this object.
 */
#include "app/ui/screens/shopping/shoppingscreenheader.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/widgets/selectionactionbar/selectionactions.h"
#include "app/utils/ingredient/ingredientline.h"

using namespace Qt::StringLiterals;

namespace bw {

ShoppingScreenHeader::ShoppingScreenHeader(ShoppingScreenState &state) : m_state(state)
{
    // Signal to signal, so by the time a binding reads its getter again the state already holds
    // the new value.
    connect(&state, &ShoppingScreenState::textsChanged, this, &ShoppingScreenHeader::textsChanged);
    connect(&state, &ShoppingScreenState::currentListChanged, this, &ShoppingScreenHeader::currentListChanged);
    connect(&state, &ShoppingScreenState::groupModeChanged, this, &ShoppingScreenHeader::groupModeChanged);
    connect(&state, &ShoppingScreenState::permissionsChanged, this, &ShoppingScreenHeader::permissionsChanged);
    connect(&state, &ShoppingScreenState::rowsRebuilt, this, &ShoppingScreenHeader::rowsRebuilt);
    connect(&state, &ShoppingScreenState::categoriesChanged, this, &ShoppingScreenHeader::categoriesChanged);
    connect(&state, &ShoppingScreenState::selectionChanged, this, &ShoppingScreenHeader::selectionChanged);
    connect(&state, &ShoppingScreenState::swipeBarChanged, this, &ShoppingScreenHeader::swipeBarChanged);
}

QString ShoppingScreenHeader::currentListId() const
{
    return m_state.currentListId();
}

QString ShoppingScreenHeader::currentListName() const
{
    return m_state.currentListName();
}

QString ShoppingScreenHeader::groupMode() const
{
    return m_state.groupMode();
}

bool ShoppingScreenHeader::canEdit() const
{
    return m_state.canEdit();
}

bool ShoppingScreenHeader::canCheck() const
{
    return m_state.canCheck();
}

bool ShoppingScreenHeader::isEmpty() const
{
    return m_state.isEmpty();
}

// The count comes from the last rebuild of the rows, which is why the property follows
// rowsRebuilt.
QString ShoppingScreenHeader::itemCountText() const
{
    return m_state.l10n().shoppingItemCount(m_state.openCount());
}

QString ShoppingScreenHeader::otherListsBadge() const
{
    return m_state.otherListsBadge();
}

QVariantList ShoppingScreenHeader::categoryChoices() const
{
    return shoppingValueList(m_state.categoryChoiceList());
}

bool ShoppingScreenHeader::selecting() const
{
    return m_state.selecting();
}

// Depends on the language as well as on the count. The property follows selectionChanged alone, so
// the state emits that signal on a language change too.
QString ShoppingScreenHeader::selectionTitle() const
{
    return m_state.l10n().selectedCount(selectionCount());
}

int ShoppingScreenHeader::selectionCount() const
{
    return m_state.selectionCount();
}

// Only the language changes this list, not the number of selected items, so textsChanged is enough
// to refresh it.
QVariantList ShoppingScreenHeader::selectionActions() const
{
    using Action = ShoppingScreenState::SelectionBarAction;
    const AppLocalizations &texts = m_state.l10n();
    return {
        describedAction(u"check_box"_s, texts.shoppingMarkBought(), Action::MarkBought),
        describedAction(u"drive_file_move"_s, texts.shoppingMoveToList(), Action::MoveToList),
        describedAction(u"label"_s, texts.shoppingSelectCategory(), Action::SelectCategory),
    };
}

QVariantMap ShoppingScreenHeader::selectionTrailing() const
{
    return describedAction(u"delete_outline"_s, m_state.l10n().actionDelete(), ShoppingScreenState::SelectionBarAction::Delete, true);
}

QString ShoppingScreenHeader::swipeMessage() const
{
    const QList<ShoppingListItem> &swiped = m_state.swipedItems();
    if (swiped.isEmpty()) {
        return {};
    }
    // The bar names the first swiped item by its ingredient alone: where the parser finds "flour"
    // in "2 kg flour", the message is about "flour". A name without a recognised ingredient is
    // shown whole.
    const ParsedIngredient parsed = parseIngredient(swiped.first().name());
    return m_state.l10n().shoppingNamedItemRemoved(parsed.ingredientName.isEmpty() ? swiped.first().name() : parsed.ingredientName);
}

} // namespace bw

#include "moc_shoppingscreenheader.cpp"
