import QtQuick
import QtQuick.Controls
import Brindlewick

// The preview sheet's save button: as wide as it is given, the label centred after an outlined
// bookmark, filled in the primary colour or, beside a "View full recipe" button, in the lighter tonal
// style. While saving a small spinner takes the bookmark's place and taps do nothing.
Button {
    id: button

    property bool tonal: false
    property bool saving: false
    property string label: L10n.shortcutSaveRecipe

    signal saveTapped()

    readonly property Appearance colors: App.appearance
    readonly property color fill: button.tonal ? button.colors.scheme.secondaryContainer : button.colors.primary
    readonly property color ink: button.tonal ? button.colors.scheme.onSecondaryContainer : button.colors.onPrimary

    objectName: "previewSaveButton"
    enabled: !button.saving
    implicitHeight: 48
    Accessible.name: button.label
    onClicked: {
        if (!button.saving)
            button.saveTapped();
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: 8

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20

                BusyIndicator {
                    objectName: "saveSpinner"
                    anchors.fill: parent
                    visible: button.saving
                    running: button.saving
                    padding: 0
                }
                AppIcon {
                    objectName: "saveBookmark"
                    anchors.fill: parent
                    visible: !button.saving
                    name: "bookmark_border"
                    size: 20
                    color: button.ink
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                color: button.ink
                font.weight: Font.DemiBold
                font.pixelSize: 15
            }
        }
    }
    background: Rectangle {
        radius: 24
        color: button.fill
        opacity: button.saving ? 0.7 : (button.down ? 0.85 : 1)
    }
}
