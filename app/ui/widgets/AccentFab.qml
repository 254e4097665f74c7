import QtQuick
import QtQuick.Controls
import Brindlewick

// The floating action button of touch-style screens, in the primary colour (or, not accented, on the
// raised surface in the text colour, for a switch that is off): the icon alone, or extended with the
// label after it. Switching between the two forms animates the width over 260 ms,
// keeping the button centred where it stands. A tap emits clicked; the tooltip is the label.
Item {
    id: fab

    required property string icon
    required property string label
    property bool extended: false
    property bool accented: true

    readonly property Appearance colors: App.appearance
    readonly property color foreground: fab.accented ? fab.colors.onPrimary : fab.colors.text

    signal clicked

    implicitWidth: button.width
    implicitHeight: 56

    AbstractButton {
        id: button

        readonly property real targetWidth: fab.extended ? 20 + 24 + 8 + labelText.implicitWidth + 20 : 16 + 24 + 16

        objectName: "fabButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: button.targetWidth
        height: 56
        padding: 0
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: fab.label
        AppToolTip {
            objectName: "toolTip"
            text: fab.label
            delay: 500
            visible: button.hovered
        }
        onClicked: fab.clicked()

        Behavior on width  {
            NumberAnimation {
                duration: 260
                // The standard easing curve.
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.2, 0, 0, 1, 1, 1]
            }
        }

        background: Item {
            BoxShadow {
                radius: 16
                offsetY: 2
                blur: 6
                color: {
                    const shade = fab.colors.scheme.shadow.a > 0 ? fab.colors.scheme.shadow : Qt.rgba(0, 0, 0, 1);
                    return Qt.rgba(shade.r, shade.g, shade.b, 0.4);
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: fab.accented ? fab.colors.primary : fab.colors.surfaceHigh

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    visible: button.hovered || button.pressed
                    color: Qt.rgba(fab.foreground.r, fab.foreground.g, fab.foreground.b, button.pressed ? 0.12 : 0.08)
                }
            }
        }

        contentItem: content

        Item {
            id: content

            clip: true

            // Laid out from the leading edge, so that the label is revealed and covered by the width.
            Row {
                x: fab.extended ? 20 : 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Behavior on x  {
                    NumberAnimation {
                        duration: 260
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.2, 0, 0, 1, 1, 1]
                    }
                }

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: fab.icon
                    size: 24
                    color: fab.foreground
                }

                Text {
                    id: labelText

                    anchors.verticalCenter: parent.verticalCenter
                    visible: fab.extended || button.width > 56.5
                    text: fab.label
                    textFormat: Text.PlainText
                    color: fab.foreground
                    font.pointSize: TextSizes.points(15 * fab.colors.textScale)
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
