import QtQuick
import QtQuick.Controls
import Brindlewick

// The edit dialog's food search field: the search icon in front, and at the end a small spinner while
// the newest search runs, else the clear button while there is text. Every edit goes to the dialog's
// model, which searches when the text has stood 300 ms; the clear button empties the text and the
// results at once.
FocusScope {
    id: search

    required property IngredientEditDialogModel model

    readonly property Appearance colors: App.appearance

    implicitWidth: 320
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(search.colors.text.r, search.colors.text.g, search.colors.text.b, 0.045)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? search.colors.primary : search.colors.hairline
    }
    AppIcon {
        id: leading

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 21
        color: search.colors.textMuted
    }
    TextField {
        id: field

        objectName: "foodSearchField"
        anchors.left: leading.right
        anchors.leftMargin: 8
        anchors.right: trailing.left
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        leftPadding: 0
        rightPadding: 4
        background: null
        text: search.model.searchText
        placeholderText: L10n.nutritionSearchFood
        color: search.colors.text
        placeholderTextColor: search.colors.textMuted
        selectByMouse: true
        EnterKey.type: Qt.EnterKeySearch
        font.pointSize: TextSizes.points(15 * search.colors.textScale)
        onTextEdited: search.model.searchText = field.text
    }
    Item {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40

        BusyIndicator {
            objectName: "foodSearchSpinner"
            anchors.centerIn: parent
            width: 22
            height: 22
            padding: 0
            visible: search.model.searching
            running: search.model.searching
        }
        ToolButton {
            id: clear

            objectName: "foodSearchClear"
            anchors.fill: parent
            visible: !search.model.searching && field.text.length > 0
            padding: 0
            focusPolicy: Qt.NoFocus
            Accessible.name: L10n.deleteButtonTooltip
            onClicked: search.model.clearSearch()

            AppToolTip {
                text: L10n.deleteButtonTooltip
                delay: 500
                visible: clear.hovered
            }

            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 19
                    color: search.colors.textMuted
                }
            }
        }
    }
}
