import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One of the share viewer's full-width action buttons, 52 high with its icon and label; while the
// viewer is busy it is disabled and a small spinner takes the icon's place.
Button {
    id: button

    required property string iconName
    required property bool busy

    readonly property color labelColor: button.enabled ? button.Material.primaryHighlightedTextColor : button.Material.hintTextColor

    implicitHeight: 52
    // The label may carry a cookbook's name, which keeps the case it was written in.
    font.capitalization: Font.MixedCase
    highlighted: true
    enabled: !button.busy
    topInset: 0
    bottomInset: 0

    contentItem: Item {
        implicitHeight: 24

        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 10

            Item {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22

                AppIcon {
                    anchors.centerIn: parent
                    visible: !button.busy
                    name: button.iconName
                    size: 22
                    color: button.labelColor
                }
                BusyIndicator {
                    objectName: "shareViewerActionBusy"
                    anchors.fill: parent
                    visible: button.busy
                    running: button.busy
                    padding: 0
                    Material.accent: button.Material.primaryHighlightedTextColor
                }
            }
            Text {
                Layout.fillWidth: true
                text: button.text
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: button.font
                color: button.labelColor
            }
        }
    }
}
