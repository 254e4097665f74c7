pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One item of the list inside its group's card: while selecting a check box, the check circle, the
// ingredient's emoji (with the number of recipes it came from), the name as stored and, below it, the
// recipes that asked for it. A tap edits the item (or, while selecting, toggles it), a long press
// selects it, a swipe from the end removes it; what the list's permission forbids does nothing. The
// row is the screen state's item row.
Item {
    id: tile

    required property shoppingRow row
    required property ShoppingScreenState state

    readonly property Appearance colors: App.appearance
    readonly property bool checked: tile.row.checked
    readonly property bool selecting: tile.state.header.selecting

    objectName: "item_" + tile.row.id
    implicitHeight: Math.max(58, content.implicitHeight + 18)

    // The swipe's offset; the row follows the pointer leftwards only.
    property real offset: 0
    // A tap that the check circle or a recipe link took is no tap on the row: the inner handlers
    // see it first.
    property bool innerTap: false

    Rectangle {
        objectName: "swipeBackground"
        anchors.fill: parent
        color: tile.colors.error
        visible: tile.offset < 0

        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            name: "delete"
            size: 22
            color: tile.colors.onError
        }
    }

    Rectangle {
        id: face

        x: tile.offset
        width: parent.width
        height: parent.height
        // Clear over the card, which draws the selection within its rounded corners; opaque while it
        // slides.
        color: tile.offset < 0 ? (tile.row.selected ? tile.colors.selectedFill : tile.colors.surface) : "transparent"

        RowLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: tile.selecting ? 4 : 8
            anchors.rightMargin: 16
            spacing: 4

            CheckBox {
                objectName: "selectBox"
                Material.accent: tile.colors.primary
                visible: tile.selecting
                checked: tile.row.selected
                onToggled: tile.state.services.selection.toggle(tile.row.id)
            }

            // The check circle inside a 44 by 44 target.
            Item {
                objectName: "checkCircle"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                Accessible.role: Accessible.CheckBox
                Accessible.name: tile.row.checkLabel
                Accessible.checkable: true
                Accessible.checked: tile.checked

                Rectangle {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    radius: 12
                    color: tile.checked ? tile.colors.primary : "transparent"
                    border.width: tile.checked ? 0 : 2
                    border.color: tile.state.header.canCheck ? tile.colors.textSecondary : tile.colors.border

                    AppIcon {
                        anchors.centerIn: parent
                        visible: tile.checked
                        name: "check"
                        size: 16
                        color: tile.colors.onPrimary
                    }
                }
                TapHandler {
                    objectName: "checkTap"
                    enabled: tile.state.header.canCheck
                    onTapped: {
                        tile.innerTap = true;
                        App.haptics.lightImpact();
                        tile.state.actions.toggleCheck(tile.row.id);
                    }
                }
            }

            Item {
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30

                Text {
                    anchors.centerIn: parent
                    text: tile.row.emoji
                    textFormat: Text.PlainText
                    opacity: tile.checked ? 0.45 : 1
                    font.pointSize: TextSizes.points(18)
                }
                Rectangle {
                    objectName: "sourceBadge"
                    visible: tile.row.sourceCount > 0
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.rightMargin: -4
                    anchors.topMargin: -4
                    width: Math.max(16, badgeText.implicitWidth + 6)
                    height: 16
                    radius: 8
                    color: tile.colors.primary

                    Text {
                        id: badgeText

                        anchors.centerIn: parent
                        text: tile.row.sourceCount
                        textFormat: Text.PlainText
                        color: tile.colors.onPrimary
                        font.bold: true
                        font.pointSize: TextSizes.points(8)
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                spacing: 2

                Text {
                    objectName: "itemName"
                    Layout.fillWidth: true
                    text: tile.row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: tile.checked ? tile.colors.textSecondary : tile.colors.text
                    font.strikeout: tile.checked
                    font.pointSize: TextSizes.points(15 * tile.colors.textScale)
                }
                Repeater {
                    model: tile.row.sources

                    Text {
                        id: source

                        required property shoppingRowSource modelData

                        readonly property bool linked: source.modelData.route.length > 0

                        objectName: "source"
                        Layout.fillWidth: true
                        text: (tile.row.sourceKind === "multi" ? "• " : "") + source.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: source.linked ? tile.colors.primary : tile.colors.textSecondary
                        font.underline: source.linked
                        font.pointSize: TextSizes.points(12 * tile.colors.textScale)

                        TapHandler {
                            enabled: source.linked && !tile.selecting
                            onTapped: {
                                tile.innerTap = true;
                                App.router.push(source.modelData.route);
                            }
                        }
                    }
                }
            }
        }
    }

    TapHandler {
        id: rowTap

        // A press that became a long press is no tap when it ends.
        property bool held: false

        objectName: "rowTap"
        onPressedChanged: {
            if (rowTap.pressed) {
                rowTap.held = false;
                tile.innerTap = false;
            }
        }
        onTapped: {
            if (!rowTap.held && !tile.innerTap)
                tile.state.actions.tapItem(tile.row.id);
            tile.innerTap = false;
        }
        onLongPressed: {
            rowTap.held = true;
            if (!tile.state.header.canEdit)
                return;
            App.haptics.selectionClick();
            tile.state.actions.pressItem(tile.row.id);
        }
    }
    DragHandler {
        id: swipe

        objectName: "swipe"
        enabled: !tile.selecting && tile.state.header.canEdit
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onTranslationChanged: tile.offset = Math.min(0, swipe.translation.x)
        onActiveChanged: {
            if (swipe.active)
                return;
            if (tile.offset < -tile.width * 0.4) {
                tile.offset = -tile.width;
                tile.state.actions.swipeItem(tile.row.id);
            } else {
                tile.offset = 0;
            }
        }
    }
    // A removal that failed leaves the item in place: it slides back.
    Connections {
        target: tile.state.actions

        function onActionFinished() {
            if (!swipe.active)
                tile.offset = 0;
        }
    }

    Behavior on offset {
        enabled: !swipe.active

        NumberAnimation {
            duration: 150
        }
    }
}
