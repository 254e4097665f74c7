import QtQuick

// Where the shell shows the selection bar that a screen publishes: it comes in sliding up (by the
// given share of its height) and, when asked to, fading in; it goes the same way. The bar stays until
// it has gone, so the shell can leave it null at once.
Item {
    id: slot

    // The published bar, or null.
    property Component bar: null
    // How far below its place the bar starts and ends, as a share of its height.
    property real slideFraction: 1
    property bool fades: false
    property bool animated: true

    // True from the moment a bar is published until it has gone.
    readonly property bool occupied: loader.item !== null
    readonly property Item barItem: loader.item as Item

    implicitWidth: slot.barItem ? slot.barItem.implicitWidth : 0
    implicitHeight: slot.barItem ? slot.barItem.implicitHeight : 0

    onBarChanged: {
        if (slot.bar !== null) {
            loader.sourceComponent = slot.bar;
            slot.state = "shown";
        } else {
            slot.state = "";
            if (!slot.animated)
                loader.sourceComponent = null;
        }
    }

    QtObject {
        id: _private

        // Once the bar has gone, unless another one was published meanwhile.
        function releaseBar() {
            if (slot.bar === null)
                loader.sourceComponent = null;
        }
    }

    Loader {
        id: loader

        width: slot.width
        y: slot.height * slot.slideFraction
        opacity: slot.fades ? 0 : 1
    }

    states: State {
        name: "shown"

        PropertyChanges {
            loader.y: 0
            loader.opacity: 1
        }
    }

    transitions: [
        Transition {
            to: "shown"
            enabled: slot.animated

            NumberAnimation {
                properties: "y,opacity"
                duration: 180
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.32, 0.72, 0.0, 1.0, 1.0, 1.0]
            }
        },
        Transition {
            from: "shown"
            enabled: slot.animated

            SequentialAnimation {
                NumberAnimation {
                    properties: "y,opacity"
                    duration: 180
                    easing.type: Easing.BezierSpline
                    // The toolkit's standard deceleration.
                    easing.bezierCurve: [0.0, 0.0, 0.0, 1.0, 1.0, 1.0]
                }
                ScriptAction {
                    script: _private.releaseBar()
                }
            }
        }
    ]
}
