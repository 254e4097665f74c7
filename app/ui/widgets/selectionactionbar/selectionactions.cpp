/*
 * Splits a selection bar's actions into the lists its narrow and wide forms show, and packs a
 * single action into a map for QML.
 */
#include "app/ui/widgets/selectionactionbar/selectionactions.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

QVariantMap describedAction(const QString &icon, const QString &label, int action, bool destructive)
{
    return { { u"icon"_s, icon }, { u"label"_s, label }, { u"destructive"_s, destructive }, { u"action"_s, action } };
}

NarrowSelectionLayout narrowSelectionLayout(const SelectionActionBar &bar)
{
    NarrowSelectionLayout layout;
    // A limit of 0 or less counts as 1, so maxVisible - 1 below is never negative.
    const qsizetype maxVisible = std::max(1, bar.maxVisible);
    if (bar.actions.size() <= maxVisible) {
        layout.cells = bar.actions;
        layout.more = bar.overflowActions;
        return layout;
    }
    // Six actions with a limit of 4 give 3 cells, and the other 3 lead the more list. With a limit
    // of 1, two actions give no cells at all.
    layout.cells = bar.actions.first(maxVisible - 1);
    layout.more = bar.actions.sliced(maxVisible - 1) + bar.overflowActions;
    return layout;
}

QList<SelectionAction> wideSelectionItems(const SelectionActionBar &bar)
{
    return bar.actions + bar.overflowActions;
}

} // namespace bw
