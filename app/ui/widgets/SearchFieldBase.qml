import QtQuick
import QtQuick.Controls
import Brindlewick

// The single-line search field that ToolbarSearchField and TouchSearchField size: a tinted, outlined
// box with the search icon in front and, while there is text, a clear button after it. Every edit is
// reported at once (edited); Enter reports submitted. Clearing empties the text and reports it once as
// edited(""), leaving the focus where it is. Text set from outside shows and hides the clear button
// as well, without being reported.
FocusScope {
    id: search

    property alias text: field.text
    property alias placeholderText: field.placeholderText
    // The text field itself, for focus and selection.
    readonly property alias field: field

    property real textSize: 13.5
    property real iconSize: 17
    property real iconBox: 32
    property real clearIconSize: 16
    property real clearBox: 28
    property real contentPadding: 8
    property real radius: 8
    // The label of the on-screen keyboard's action key.
    property int enterKeyType: Qt.EnterKeyDefault

    readonly property Appearance colors: App.appearance

    signal edited(string text)
    signal submitted(string text)

    function clear() {
        field.clear();
        search.edited("");
    }

    Rectangle {
        anchors.fill: parent
        radius: search.radius
        color: Qt.rgba(search.colors.text.r, search.colors.text.g, search.colors.text.b, 0.045)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? search.colors.primary : search.colors.hairline
    }

    Item {
        id: leading

        x: 0
        width: Math.max(search.iconBox, search.iconSize + search.contentPadding)
        height: parent.height

        AppIcon {
            anchors.centerIn: parent
            name: "search_rounded"
            size: search.iconSize
            color: search.colors.textMuted
        }
    }

    TextField {
        id: field

        objectName: "searchField"
        anchors.left: leading.right
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        leftPadding: 0
        rightPadding: clearButton.visible ? 0 : search.contentPadding
        topPadding: search.contentPadding
        bottomPadding: search.contentPadding
        background: null
        color: search.colors.text
        placeholderTextColor: search.colors.textMuted
        selectByMouse: true
        EnterKey.type: search.enterKeyType
        font.pointSize: TextSizes.points(search.textSize * search.colors.textScale)
        onTextEdited: search.edited(field.text)
        onAccepted: search.submitted(field.text)
    }

    ToolButton {
        id: clearButton

        objectName: "clearButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length > 0
        width: search.clearBox
        height: search.clearBox
        padding: 0
        focusPolicy: Qt.NoFocus
        AppToolTip {
            objectName: "toolTip"
            text: L10n.deleteButtonTooltip
            delay: 500
            visible: clearButton.hovered
        }
        Accessible.name: L10n.deleteButtonTooltip
        onClicked: search.clear()

        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                name: "close_rounded"
                size: search.clearIconSize
                color: search.colors.textMuted
            }
        }
    }
}
