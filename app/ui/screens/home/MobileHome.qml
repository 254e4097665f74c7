pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The narrow home (below 900): one scrolling column with the greeting, the cookbook switcher and the
// search button above the sections in the mobile order, and the floating add button. Everything it
// shows comes from the page's model, which outlives this item: a rebuild reads nothing again.
Item {
    id: home

    // The selected cookbook's row, or null without one.
    property var cookbook: null
    // The selected cookbook's id, "starter" without a row.
    property string cookbookId: "starter"
    // The empty-cookbook view made for the id.
    property Component emptyView: null
    // The home page's model, made once per page.
    property var page: null

    readonly property Appearance colors: App.appearance

    objectName: "mobileHome"
}
