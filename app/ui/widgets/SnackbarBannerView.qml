import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// One banner of App.snackbar at the top of its host: it slides down into place over 300 ms and back up
// over 200 ms as its phase says, dismisses itself on a tap or a fast upward swipe, and offers its
// action when it has one.
Item {
    id: view

    required property SnackbarBanner banner
    // The theme colour scheme's surface colour and the on-surface colour of what is drawn on it, and
    // whether the theme is dark.
    required property color surfaceColor
    required property color surfaceContentColor
    required property bool dark

    readonly property var colors: view.banner.colors(view.dark, view.surfaceColor, view.surfaceContentColor)
    // The card is at most 480 wide with 16 beside it, and never wider than the host allows.
    readonly property real maxCardWidth: Math.max(0, Math.min(480, view.width) - 32)
    // How far the banner has come in: the opacity follows it as it is, the slide through its curves.
    property real progress: 0
    property real slide: 0

    // The window's top safe-area inset is always 0 on the desktop.
    readonly property real topInset: 0

    height: shield.y + shield.height

    function moveForPhase() {
        if (view.banner.phase === SnackbarBanner.Leaving) {
            enter.stop();
            leave.start();
        } else if (!leave.running && view.progress < 1) {
            enter.start();
        }
    }

    Component.onCompleted: view.moveForPhase()

    Connections {
        target: view.banner

        function onPhaseChanged() {
            view.moveForPhase();
        }
    }

    ParallelAnimation {
        id: enter

        NumberAnimation {
            target: view
            property: "progress"
            to: 1
            duration: 300
        }
        NumberAnimation {
            target: view
            property: "slide"
            to: 1
            duration: 300
            // Ease out, cubic.
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        }
    }

    ParallelAnimation {
        id: leave

        NumberAnimation {
            target: view
            property: "progress"
            to: 0
            duration: 200
        }
        NumberAnimation {
            target: view
            property: "slide"
            to: 0
            duration: 200
            // Running backwards through an ease-in curve: its mirror, ease-out.
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    // The card lies in a popup of its own, above every sheet and dialog. The window's overlay takes a
    // press on anything outside its topmost popup for a press outside that popup, which closes a sheet
    // and is never passed on: a tap meant for a banner over a sheet would close the sheet and leave the
    // banner standing. Inside a popup above the sheet, the press is the banner's alone.
    Popup {
        id: shield

        x: (view.width - shield.width) / 2
        // One card height above its place when out, with the top margin of 4 below the padding.
        y: view.topInset + 24 + 4 - (1 - view.slide) * (shield.height + 4 + 24 + view.topInset)
        z: 1000
        width: shield.implicitContentWidth
        height: shield.implicitContentHeight
        padding: 0
        margins: -1
        opacity: view.progress
        // A banner dismissed is gone for the person, though it still slides out or waits to be
        // removed: a press there is for what lies under it. The window's overlay keeps every press
        // inside a shown popup for itself, so the popup goes once it has faded out: the moment between
        // the end of the slide and the removal would leave a dead patch over the back button.
        enabled: view.banner === App.snackbar.current
        visible: view.progress > 0
        modal: false
        dim: false
        focus: false
        closePolicy: Popup.NoAutoClose
        // The banner comes and goes by its own slide.
        enter: null
        exit: null
        background: null
        contentItem: card
    }

    QtObject {
        id: _private

        // The card. Its parts are named, so it is made with the popup instead of waiting as a style's
        // deferred content item would.
        readonly property Item card: Item {
            id: card

            objectName: "bannerCard"
            implicitWidth: content.width + 28
            implicitHeight: content.height + 24

            BoxShadow {
                radius: 14
                offsetY: 6
                blur: 16
                color: view.colors.shadowFar
            }

            BoxShadow {
                radius: 14
                offsetY: 2
                blur: 4
                color: view.colors.shadowNear
            }

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: view.colors.card
                border.width: 1
                border.color: view.colors.border
            }

            TapHandler {
                onTapped: App.snackbar.dismiss(view.banner)
            }

            DragHandler {
                id: swipe

                // The speed of the last move, read when the finger lifts.
                property real lastVelocity: 0

                target: null
                xAxis.enabled: false
                onCentroidChanged: {
                    if (swipe.active)
                        swipe.lastVelocity = swipe.centroid.velocity.y;
                }
                onActiveChanged: {
                    if (swipe.active)
                        swipe.lastVelocity = 0;
                    else if (swipe.lastVelocity < -100)
                        App.snackbar.dismiss(view.banner);
                }
            }

            Row {
                id: content

                readonly property real messageRoom: view.maxCardWidth - 28 - leading.width - 12 - (action.visible ? 10 + action.width : 0)

                x: 14
                y: 12
                spacing: 12

                Item {
                    id: leading

                    width: view.banner.loading ? 20 : 32
                    height: Math.max(width, message.height)

                    BusyIndicator {
                        objectName: "bannerSpinner"
                        visible: view.banner.loading
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        padding: 0
                        running: visible
                        Material.accent: view.colors.spinner
                    }

                    Rectangle {
                        visible: !view.banner.loading
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        radius: 9
                        color: view.colors.tile

                        AppIcon {
                            anchors.centerIn: parent
                            name: view.banner.icon
                            size: 18
                            color: view.colors.icon
                        }
                    }
                }

                Text {
                    id: message

                    objectName: "bannerMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, content.messageRoom))
                    text: view.banner.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: view.colors.message
                    font.pointSize: TextSizes.points(14 * App.appearance.textScale)
                    font.weight: Font.Medium
                    lineHeight: 1.3
                }

                AbstractButton {
                    id: action

                    objectName: "bannerAction"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.banner.hasAction
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 6
                    bottomPadding: 6
                    hoverEnabled: true
                    onClicked: App.snackbar.activateAction(view.banner)

                    contentItem: Text {
                        text: view.banner.actionLabel
                        textFormat: Text.PlainText
                        color: view.colors.action
                        font.pointSize: TextSizes.points(13 * App.appearance.textScale)
                        font.weight: Font.Bold
                        font.letterSpacing: 0.2
                    }

                    background: Rectangle {
                        radius: 8
                        color: action.pressed ? view.colors.actionPressed : action.hovered ? view.colors.actionHovered : "transparent"
                    }
                }
            }
        }
    }
}
