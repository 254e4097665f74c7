import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One item of the desktop list: the check circle, the selection box while selecting, the emoji, the
// name (struck through once checked) with the recipes it came from, and the edit and delete actions,
// which show while the row is hovered or focused. A click focuses or selects it, a double click edits
// it and a right click opens its menu.
Item {
    id: itemRow

    // An "item" row of the screen's state.
    required property shoppingRow row
    property bool focused: false
    property bool selecting: false
    property bool canEdit: false
    property bool canCheck: false

    readonly property Appearance colors: App.appearance
    readonly property bool done: itemRow.row.checked
    readonly property bool dimmed: itemRow.row.inChecked
    readonly property bool showActions: itemRow.canEdit && (hover.hovered || itemRow.focused)

    signal tapped(bool control)
    signal toggled
    signal editClicked
    signal deleteClicked
    signal menuRequested(point globalPosition)

    objectName: "desktopRow_" + itemRow.row.id
    implicitHeight: Math.max(44, content.implicitHeight + 14)

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: itemRow.row.selected ? itemRow.colors.selectedFill : (itemRow.focused ? Qt.rgba(itemRow.colors.text.r, itemRow.colors.text.g, itemRow.colors.text.b, 0.07) : (hover.hovered ? itemRow.colors.hoverFill : "transparent"))
        border.width: itemRow.focused && !itemRow.row.selected ? 1 : 0
        border.color: Qt.rgba(itemRow.colors.primary.r, itemRow.colors.primary.g, itemRow.colors.primary.b, 0.45)
    }

    // Under the row's controls, so the check circle and the actions take their own clicks.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: mouse => itemRow.tapped((mouse.modifiers & Qt.ControlModifier) !== 0)
        onDoubleClicked: itemRow.editClicked()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: point => itemRow.menuRequested(itemRow.mapToGlobal(point.position))
    }

    RowLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: 8
        spacing: 10

        AbstractButton {
            id: circle

            objectName: "checkCircle"
            Layout.preferredWidth: 19
            Layout.preferredHeight: 19
            hoverEnabled: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: itemRow.row.name
            AppToolTip {
                objectName: "toolTip"
                text: itemRow.done ? L10n.shoppingUncheck : L10n.shoppingMarkBought
                delay: 700
                visible: circle.hovered
            }
            onClicked: itemRow.toggled()

            background: Rectangle {
                radius: width / 2
                color: itemRow.done ? itemRow.colors.primary : "transparent"
                border.width: itemRow.done ? 0 : 1.5
                border.color: itemRow.colors.textMuted
            }
            contentItem: AppIcon {
                visible: itemRow.done
                name: "check"
                size: 14
                color: itemRow.colors.onPrimary
            }
        }
        AppIcon {
            objectName: "selectionMark"
            visible: itemRow.selecting
            name: itemRow.row.selected ? "check_box" : "check_box_outline_blank"
            size: 18
            color: itemRow.row.selected ? itemRow.colors.primary : itemRow.colors.textMuted
        }
        Text {
            text: itemRow.row.emoji
            textFormat: Text.PlainText
            font.pointSize: TextSizes.points(15)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                objectName: "itemName"
                Layout.fillWidth: true
                text: itemRow.row.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.strikeout: itemRow.done
                color: itemRow.done || itemRow.dimmed ? itemRow.colors.textMuted : itemRow.colors.text
                font.pointSize: TextSizes.points(13.5 * itemRow.colors.textScale)
            }
            Text {
                Layout.fillWidth: true
                visible: !itemRow.done && itemRow.row.sourceLine.length > 0
                text: itemRow.row.sourceLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: itemRow.colors.textMuted
                font.pointSize: TextSizes.points(11 * itemRow.colors.textScale)
            }
        }
        Row {
            objectName: "hoverActions"
            spacing: 2
            visible: itemRow.canEdit
            opacity: itemRow.showActions ? 1 : 0
            enabled: itemRow.showActions

            Behavior on opacity {
                NumberAnimation {
                    duration: 120
                }
            }

            ToolbarIconButton {
                objectName: "editAction"
                icon: "edit"
                tooltip: L10n.actionEdit
                shortcut: L10n.keyEnter
                boxSize: 28
                iconSize: 16
                onClicked: itemRow.editClicked()
            }
            ToolbarIconButton {
                objectName: "deleteAction"
                icon: "delete"
                tooltip: L10n.actionDelete
                shortcut: L10n.keyDelete
                boxSize: 28
                iconSize: 16
                onClicked: itemRow.deleteClicked()
            }
        }
    }
}
