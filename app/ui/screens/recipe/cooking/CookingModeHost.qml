pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// Where cooking mode shows: over the title bar and the pages while one is open, rising from the
// bottom as a full-screen dialog does. A new launch makes a new screen.
Item {
    id: host

    required property CookingModeServices services

    visible: host.services.open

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
