pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The desktop view's inline add field: what is typed is offered first ("Add “…”"), then up to seven
// suggestions in a pop-up under the field; the arrow keys move the highlight and Enter adds the
// highlighted option, which is the typed text until the highlight moves.
Item {
    id: quickAdd

    required property ShoppingServices services
    required property string listId

    readonly property Appearance colors: App.appearance
    readonly property ShoppingAddModel model: addModel
    readonly property alias field: field
    readonly property alias popup: popup
    // The highlighted option of the pop-up.
    property int highlighted: 0

    implicitHeight: 40

    ShoppingAddModel {
        id: addModel

        services: quickAdd.services
        listId: quickAdd.listId
        suggestionLimit: 7
        onAdded: {
            field.clear();
            field.forceActiveFocus();
        }
        onQueryChanged: quickAdd.highlighted = 0
    }

    function choose(index: int) {
        const options = addModel.options;
        if (index < 0 || index >= options.length)
            return;
        popup.close();
        addModel.add(options[index].text);
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(quickAdd.colors.text.r, quickAdd.colors.text.g, quickAdd.colors.text.b, 0.045)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? quickAdd.colors.primary : quickAdd.colors.hairline
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 8
        spacing: 8

        AppIcon {
            name: "add"
            size: 18
            color: quickAdd.colors.textMuted
        }
        TextField {
            id: field

            objectName: "inlineAddField"
            Layout.fillWidth: true
            background: null
            leftPadding: 0
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: L10n.quickAddHint
            selectByMouse: true
            color: quickAdd.colors.text
            placeholderTextColor: quickAdd.colors.textMuted
            font.pointSize: TextSizes.points(13.5 * quickAdd.colors.textScale)
            onTextEdited: {
                addModel.query = field.text;
                if (addModel.options.length > 0)
                    popup.open();
                else
                    popup.close();
            }
            onAccepted: quickAdd.choose(quickAdd.highlighted)
            Keys.onDownPressed: event => {
                if (popup.visible && addModel.options.length > 0) {
                    quickAdd.highlighted = Math.min(quickAdd.highlighted + 1, addModel.options.length - 1);
                    event.accepted = true;
                } else {
                    event.accepted = false;
                }
            }
            Keys.onUpPressed: event => {
                if (popup.visible && addModel.options.length > 0) {
                    quickAdd.highlighted = Math.max(quickAdd.highlighted - 1, 0);
                    event.accepted = true;
                } else {
                    event.accepted = false;
                }
            }
            Keys.onEscapePressed: event => {
                event.accepted = popup.visible;
                popup.close();
            }
        }
        Keycap {
            label: L10n.keyEnter
            compact: true
        }
    }

    Popup {
        id: popup

        objectName: "inlineAddPopup"
        y: quickAdd.height + 4
        x: 0
        width: Math.min(420, quickAdd.width)
        height: Math.min(320, optionList.contentHeight + 12)
        padding: 6
        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
        visible: false
        focus: false

        background: Rectangle {
            radius: 10
            color: quickAdd.colors.surface
            border.width: 1
            border.color: quickAdd.colors.hairline
        }

        ListView {
            id: optionList

            objectName: "inlineAddOptions"
            anchors.fill: parent
            clip: true
            model: addModel.options
            currentIndex: quickAdd.highlighted
            boundsBehavior: Flickable.StopAtBounds

            delegate: Clickable {
                id: option

                required property var modelData
                required property int index

                objectName: "inlineOption" + option.index
                width: ListView.view.width
                height: 34
                focusPolicy: Qt.NoFocus
                semanticLabel: option.modelData.label
                onClicked: quickAdd.choose(option.index)

                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: option.index === quickAdd.highlighted ? quickAdd.colors.selectedFill : (option.highlighted ? quickAdd.colors.hoverFill : "transparent")
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10

                    Text {
                        text: option.modelData.emoji
                        textFormat: Text.PlainText
                    }
                    Text {
                        objectName: "optionLabel"
                        Layout.fillWidth: true
                        text: option.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: quickAdd.colors.text
                        font.weight: option.modelData.typed ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
    }
}
