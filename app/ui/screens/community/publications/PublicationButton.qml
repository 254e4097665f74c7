import QtQuick
import QtQuick.Controls
import Brindlewick

// A button of the my-publications screen: an icon before its label, filled in its colour, outlined in
// it or bare as a text button. A disabled filled button takes muted colours, the others grey out.
Button {
    id: button

    // The Material icon's name; empty for a label alone.
    property string glyph
    // "filled", "outlined" or "text".
    property string look: "filled"
    // The fill of a filled button, else the label's and the outline's colour.
    property color tone: App.appearance.primary
    // How strongly the outline shows its colour.
    property real outlineOpacity: 1
    property real labelPixels: 14

    readonly property Appearance colors: App.appearance
    readonly property bool filled: button.look === "filled"
    readonly property color foreground: !button.enabled ? button.colors.textMuted : (button.filled ? button.colors.onPrimary : button.tone)

    implicitHeight: 40
    leftPadding: button.look === "text" ? 10 : 16
    rightPadding: button.look === "text" ? 10 : 16
    Accessible.name: button.text

    background: Rectangle {
        implicitHeight: button.implicitHeight
        radius: 10
        color: button.filled ? (button.enabled ? button.tone : button.colors.surfaceHigh) : (button.down || button.hovered ? button.colors.hoverFill : "transparent")
        opacity: button.filled && button.enabled && button.down ? 0.85 : 1
        border.width: button.look === "outlined" ? 1 : 0
        border.color: Qt.rgba(button.foreground.r, button.foreground.g, button.foreground.b, button.enabled ? button.outlineOpacity : 0.5)
    }
    // The button asks for its label's whole width, while the label is capped at the room the button
    // was given beside the icon: the size asked for reads the text's metrics, not the capped label.
    TextMetrics {
        id: metrics

        text: button.text
        font.pointSize: TextSizes.points(button.labelPixels * button.colors.textScale)
        font.weight: Font.DemiBold
    }

    contentItem: Item {
        implicitWidth: (button.glyph !== "" ? 26 : 0) + Math.ceil(metrics.advanceWidth)
        implicitHeight: Math.max(18, Math.ceil(metrics.height))

        Row {
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.glyph !== ""
                name: button.glyph
                size: 18
                color: button.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(metrics.advanceWidth) + 1, Math.max(0, button.availableWidth - (button.glyph !== "" ? 26 : 0)))
                text: button.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: button.foreground
                font: metrics.font
            }
        }
    }
}
