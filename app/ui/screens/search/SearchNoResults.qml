import QtQuick
import Brindlewick

// A search that found nothing.
EmptyState {
    icon: "search_off"
    title: L10n.searchNoResults
    message: L10n.searchHint
}
