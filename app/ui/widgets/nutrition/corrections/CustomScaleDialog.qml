import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The picker's custom scale: one field that starts with the scale's text and keeps only a decimal
// number, ending in "x". "Set" closes it only when the model takes the number (finite and above 0);
// Cancel changes nothing.
Dialog {
    id: prompt

    required property LinkedRecipePickerModel model

    readonly property Appearance colors: App.appearance

    objectName: "customScaleDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: L10n.nutritionCustomScale
    width: Math.min(340, (parent ? parent.width : 340) - 32)
    // The overlay is outside the picker, so the theme's accent is set again.
    Material.accent: prompt.colors.primary
    onAboutToShow: {
        field.forceActiveFocus();
        field.selectAll();
    }

    function submit() {
        if (prompt.model.setCustomScale())
            prompt.close();
    }

    background: Rectangle {
        radius: 20
        color: prompt.colors.components.dialog
    }
    // The title on the dialog's own colour, not the style's header bar.
    header: Label {
        text: prompt.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 0
        elide: Text.ElideRight
        color: prompt.colors.text
        font: prompt.colors.typography.titleLarge
    }

    ColumnLayout {
        width: parent.width
        spacing: 4

        Text {
            text: L10n.nutritionScaleMultiplier
            textFormat: Text.PlainText
            color: prompt.colors.textSecondary
            font: prompt.colors.typography.bodySmall
        }
        TextField {
            id: field

            objectName: "customScaleField"
            Layout.fillWidth: true
            text: prompt.model.customScaleText
            placeholderText: L10n.nutritionScaleHint
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            rightPadding: suffix.width + 16
            selectByMouse: true
            onTextEdited: prompt.model.customScaleText = field.text
            onAccepted: prompt.submit()

            Text {
                id: suffix

                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "x"
                textFormat: Text.PlainText
                color: prompt.colors.textMuted
                font: prompt.colors.typography.bodyLarge
            }
        }
        Text {
            Layout.fillWidth: true
            text: L10n.nutritionScaleHelper
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: prompt.colors.textMuted
            font: prompt.colors.typography.bodySmall
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "customScaleCancel"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: prompt.close()
        }
        Button {
            objectName: "customScaleSet"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            text: L10n.nutritionSet
            onClicked: prompt.submit()
        }
    }
}
