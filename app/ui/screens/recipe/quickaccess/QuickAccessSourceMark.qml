import QtQuick
import Brindlewick

// The mark of where a quick access item comes from: its icon, colour and the compact list's subtitle.
QtObject {
    id: mark

    // LibraryEnums.ItemSource: meal plan, pinned or recent.
    required property int source

    readonly property string icon: mark.source === LibraryEnums.ItemSource.MealPlan ? "today" : mark.source === LibraryEnums.ItemSource.Pinned ? "push_pin" : "history"
    readonly property color color: mark.source === LibraryEnums.ItemSource.MealPlan ? App.appearance.scheme.primary : mark.source === LibraryEnums.ItemSource.Pinned ? App.appearance.primary : App.appearance.scheme.outline
    readonly property string subtitle: mark.source === LibraryEnums.ItemSource.MealPlan ? L10n.quickAccessHelpMealPlan : mark.source === LibraryEnums.ItemSource.Pinned ? L10n.badgePinned : L10n.badgeRecentlyViewed
}
