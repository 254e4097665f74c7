pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "How to Improve Accuracy": what the user can do about an estimate, four lines, closed by "Got it".
Dialog {
    id: dialog

    readonly property Appearance colors: App.appearance

    objectName: "accuracyDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: L10n.nutritionHowToImproveAccuracy
    width: Math.min(440, (parent ? parent.width : 440) - 32)

    Column {
        width: parent.width
        spacing: 14

        Repeater {
            model: [
                { "icon": "touch_app", "text": L10n.nutritionTipMatch },
                { "icon": "edit", "text": L10n.nutritionTipManual },
                { "icon": "restaurant", "text": L10n.nutritionTipSpecific },
                { "icon": "sync", "text": L10n.nutritionTipSaved }
            ]

            Row {
                id: tip

                required property var modelData

                width: parent.width
                spacing: 12

                AppIcon {
                    name: tip.modelData.icon
                    size: 20
                    color: dialog.colors.primary
                }
                Text {
                    objectName: "accuracyLine"
                    width: parent.width - 20 - parent.spacing
                    text: tip.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: dialog.colors.text
                }
            }
        }
    }
    footer: RowLayout {
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "accuracyGotIt"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: L10n.nutritionGotIt
            onClicked: dialog.close()
        }
    }
}
