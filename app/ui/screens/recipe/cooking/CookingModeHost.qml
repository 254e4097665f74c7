pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// Where cooking mode shows: over the title bar and the pages while one is open, rising from the
// bottom as a full-screen dialog does. A new launch makes a new screen. The screen takes the keyboard
// while it is up; once it has gone the keyboard goes back to where it was (or to the fallback), so the
// window's shortcuts work again at once.
Item {
    id: host

    required property CookingModeServices services
    // Takes the keyboard after cooking mode closes when the item that had it before is gone.
    property Item fallbackFocus: null

    // Changes only when cooking mode opens or closes, not with a new launch over an open one.
    readonly property bool isOpen: host.services.open

    visible: host.isOpen
    onIsOpenChanged: {
        if (host.isOpen)
            focusReturn.remember();
        else
            // The screen goes with the same change; the keyboard is handed back once it has.
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Qt.callLater(focusReturn.giveBack); // qmllint disable type
    }

    FocusReturn {
        id: focusReturn

        fallback: host.fallbackFocus
    }

    Repeater {
        model: host.services.open ? [host.services.session] : []

        delegate: CookingModeScreen {
            id: shown

            required property int modelData

            width: host.width
            height: host.height
            services: host.services
            recipeId: host.services.recipeId
            scaleFactor: host.services.scale
            onClosed: host.services.close()

            YAnimator on y {
                from: host.height
                to: 0
                duration: 250
                easing.type: Easing.OutCubic
            }
        }
    }
}
