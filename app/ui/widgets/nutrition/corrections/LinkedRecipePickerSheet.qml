import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The linked-recipe picker as the body of an adaptive sheet: its content scrolls above Cancel and
// "Apply & Recalculate", which stay at the bottom. In a bottom sheet it opens at the model's share of
// the height (more for more than one recipe) and is dragged between 40 % and 95 %; in a dialog it is as
// tall as its content. It closes when the model answers; however it closes, a picker that has not
// answered answers nothing.
Item {
    id: picker

    required property LinkedRecipePickerModel model

    readonly property Appearance colors: App.appearance
    // The buttons' row with its margins.
    readonly property real barHeight: bar.implicitHeight + 32

    implicitWidth: 480
    // In a bottom sheet the dragged size is the whole sheet's, the buttons included.
    implicitHeight: content.inBottomSheet ? content.implicitHeight : content.implicitHeight + picker.barHeight
    Material.accent: picker.colors.primary

    Connections {
        target: picker.model

        function onAnswered() {
            picker.Sheet.close();
        }
    }

    Component.onDestruction: {
        if (picker.model)
            picker.model.cancel();
    }

    AdaptiveDraggableSheet {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: picker.barHeight
        initialSize: picker.model.heightFraction
        minSize: 0.4
        maxSize: 0.95
        body: Component {
            LinkedRecipePickerBody {
                model: picker.model // qmllint disable unqualified
            }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        y: picker.height - picker.barHeight
        height: 1
        color: picker.colors.hairline
    }
    RowLayout {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 12

        Button {
            objectName: "pickerCancel"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            flat: true
            text: L10n.actionCancel
            onClicked: picker.model.cancel()

            background: Rectangle {
                radius: 8
                color: "transparent"
                border.width: 1
                border.color: picker.colors.border
            }
        }
        Button {
            objectName: "pickerApply"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            highlighted: true
            // A lone "&" would mark a mnemonic.
            text: L10n.nutritionApplyRecalculate.replace("&", "&&")
            onClicked: picker.model.apply()
        }
    }
}
