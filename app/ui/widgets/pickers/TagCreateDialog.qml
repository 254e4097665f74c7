pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The dialog that makes a new tag: its name, one of the colours and, if the user wants, an emoji.
// Add does nothing while the name is blank; otherwise it closes at once and the tag reaches the sheet
// when its insert is done.
Dialog {
    id: dialog

    required property TagSheetState sheet

    readonly property Appearance colors: App.appearance

    function openWith(name) {
        dialog.sheet.startDraft(name);
        nameField.text = name;
        dialog.open();
        if (name.length === 0)
            nameField.forceActiveFocus();
    }

    function add() {
        if (dialog.sheet.addDraft())
            dialog.close();
    }

    objectName: "tagCreateDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    modal: true
    padding: 20
    title: L10n.tagsCreateNew
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    footer: DialogButtonBox {
        Button {
            objectName: "tagCreateCancel"
            flat: true
            text: L10n.actionCancel
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        Button {
            objectName: "tagCreateAdd"
            highlighted: true
            text: L10n.actionAdd
            DialogButtonBox.buttonRole: Dialog.ActionRole
            onClicked: dialog.add()
        }
        onRejected: dialog.close()
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: column.implicitHeight
        implicitHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column

            width: scroller.width
            spacing: 12

            Label {
                text: L10n.tagsEnterName
                font.pixelSize: 12
                color: dialog.colors.textSecondary
            }
            TextField {
                id: nameField

                objectName: "tagNameField"
                Layout.fillWidth: true
                placeholderText: L10n.tagPickerExampleHint
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: dialog.sheet.draftName = text
                onAccepted: dialog.add()
            }
            Label {
                text: L10n.color
                font.weight: Font.DemiBold
                color: dialog.colors.text
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: dialog.sheet.colorChoices

                    delegate: Rectangle {
                        id: swatch

                        required property string modelData
                        required property int index

                        readonly property bool chosen: dialog.sheet.draftColor === swatch.index

                        objectName: "tagColor_" + swatch.index
                        width: 36
                        height: 36
                        radius: 18
                        color: swatch.modelData
                        border.width: swatch.chosen ? 3 : 0
                        border.color: dialog.colors.text

                        AppIcon {
                            anchors.centerIn: parent
                            visible: swatch.chosen
                            name: "check"
                            size: 18
                            color: "white"
                        }
                        TapHandler {
                            onTapped: dialog.sheet.draftColor = swatch.index
                        }
                    }
                }
            }
            Label {
                text: L10n.icon
                font.weight: Font.DemiBold
                color: dialog.colors.text
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: dialog.sheet.iconChoices

                    delegate: Rectangle {
                        id: iconSquare

                        required property string modelData
                        required property int index

                        readonly property bool chosen: dialog.sheet.draftIcon === iconSquare.index
                        readonly property string tint: dialog.sheet.colorChoices[dialog.sheet.draftColor]

                        objectName: "tagIcon_" + iconSquare.index
                        width: 40
                        height: 40
                        radius: 8
                        color: iconSquare.chosen ? Qt.alpha(iconSquare.tint, 0.2) : Qt.alpha(dialog.colors.surfaceHigh, 0.6)
                        border.width: iconSquare.chosen ? 2 : 0
                        border.color: iconSquare.tint

                        Label {
                            anchors.centerIn: parent
                            text: iconSquare.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                        }
                        TapHandler {
                            onTapped: dialog.sheet.pickIcon(iconSquare.index)
                        }
                    }
                }
            }
        }
    }
}
