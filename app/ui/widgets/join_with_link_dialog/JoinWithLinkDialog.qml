import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The join-with-link dialog over one JoinWithLinkDialogModel: the icon, the title of its purpose, the
// explanation and the field for a link or a code, with the error or the clipboard note under it.
// Continue or the enter key submits; while a code is looked up nothing takes input and Continue shows a
// spinner. It opens when made and closes once the model has answered; Cancel, Esc or a press beside it
// answers nothing.
Dialog {
    id: dialog

    required property JoinWithLinkDialogModel model

    readonly property Appearance colors: App.appearance

    objectName: "joinWithLinkDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420 + dialog.leftPadding + dialog.rightPadding, (parent ? parent.width : 468) - 32)
    height: Math.min(dialog.implicitHeight, (parent ? parent.height : dialog.implicitHeight) - 32)
    modal: true
    focus: true
    padding: 24
    // A lookup under way finishes first: only its answer or the field's error ends it.
    closePolicy: dialog.model.checking ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Component.onCompleted: dialog.open()
    onOpened: field.forceActiveFocus()
    onClosed: dialog.model.dismiss()

    Connections {
        target: dialog.model

        function onAnsweredChanged() {
            if (dialog.model.answered)
                dialog.close();
        }
        // The field was disabled for the lookup; the keyboard goes back to it for another try.
        function onCheckingChanged() {
            if (!dialog.model.checking && dialog.opened)
                field.forceActiveFocus();
        }
    }

    background: Rectangle {
        radius: 24
        color: dialog.colors.components.dialog
    }

    // The dialog's one child, so its size is the dialog's content size.
    Flickable {
        id: scroller

        anchors.fill: parent
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: content

            width: scroller.width
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "group_add"
                size: 32
                color: dialog.colors.primary
            }
            Label {
                objectName: "joinWithLinkTitle"
                Layout.fillWidth: true
                text: dialog.model.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: dialog.colors.typography.titleLarge
                color: dialog.colors.text
            }
            Label {
                Layout.fillWidth: true
                text: dialog.model.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: dialog.colors.textSecondary
            }
            TextField {
                id: field

                objectName: "joinWithLinkField"
                Layout.fillWidth: true
                Layout.topMargin: 4
                enabled: !dialog.model.checking
                text: dialog.model.text
                leftPadding: 44
                rightPadding: 48
                placeholderText: dialog.model.hint
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                selectByMouse: true
                Accessible.name: dialog.model.hint
                onTextChanged: dialog.model.edit(field.text)
                onAccepted: dialog.model.submit()

                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "link"
                    size: 22
                    color: dialog.colors.textSecondary
                }
                ToolbarIconButton {
                    objectName: "joinWithLinkPaste"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !dialog.model.checking
                    icon: "content_paste"
                    tooltip: dialog.model.pasteLabel
                    boxSize: 40
                    iconSize: 20
                    onClicked: dialog.model.paste()
                }
            }
            Label {
                objectName: "joinWithLinkNote"
                Layout.fillWidth: true
                visible: dialog.model.note.length > 0
                text: dialog.model.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: dialog.colors.typography.bodySmall
                color: dialog.model.error.length > 0 ? dialog.colors.error : dialog.colors.textSecondary
            }
        }
    }

    footer: DialogButtonBox {
        padding: 16

        // The dialog's own rounded surface shows through.
        background: Item {}

        Button {
            objectName: "joinWithLinkCancel"
            flat: true
            focusPolicy: Qt.TabFocus
            enabled: !dialog.model.checking
            text: dialog.model.cancelLabel
            onClicked: dialog.model.dismiss()
        }
        Button {
            id: submit

            objectName: "joinWithLinkContinue"
            highlighted: true
            // A press keeps the keyboard in the field, so that an error is mended by typing on.
            focusPolicy: Qt.TabFocus
            enabled: !dialog.model.checking
            Material.background: dialog.colors.primary
            text: dialog.model.continueLabel
            Accessible.name: dialog.model.continueLabel
            onClicked: dialog.model.submit()

            // The label keeps its place while the spinner stands in for it, so the button does not
            // change size.
            contentItem: Label {
                text: submit.text
                textFormat: Text.PlainText
                font: submit.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: dialog.model.checking ? "transparent" : dialog.colors.onPrimary

                BusyIndicator {
                    objectName: "joinWithLinkChecking"
                    anchors.centerIn: parent
                    visible: dialog.model.checking
                    running: dialog.model.checking
                    width: 18
                    height: 18
                    padding: 0
                    Material.accent: dialog.colors.onPrimary
                }
            }
        }
    }
}
