pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The header's actions menu: rows of icon and label, 48 high, with 16-high dividers between the
// groups; delete in the danger colour. Choosing a row closes the menu and hands its value on.
Popup {
    id: menu

    // The entries, each { value, icon, label, danger, divider }.
    property var entries: []

    readonly property Appearance colors: App.appearance

    // The widest entry's own width: the menu grows to it.
    property real widestEntry: 0

    signal chosen(string value)

    padding: 0
    topPadding: 6
    bottomPadding: 6
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.max(220, menu.widestEntry + menu.leftPadding + menu.rightPadding)

    background: Rectangle {
        radius: 12
        color: menu.colors.surface
        border.width: 1
        border.color: menu.colors.hairline
    }

    Column {
        id: rows

        width: menu.availableWidth

        Repeater {
            model: menu.entries
            onItemAdded: (index, item) => menu.widestEntry = Math.max(menu.widestEntry, item.implicitWidth)

            Item {
                id: entry

                required property var modelData

                readonly property bool divider: entry.modelData.divider
                readonly property color tone: entry.modelData.danger ? menu.colors.danger : menu.colors.text

                objectName: entry.divider ? "menuDivider" : "menuEntry_" + entry.modelData.value
                width: menu.width
                height: entry.divider ? 16 : 48
                implicitWidth: entry.divider ? 0 : labelMetrics.advanceWidth + 20 + 14 + 36

                TextMetrics {
                    id: labelMetrics

                    font: menu.colors.typography.bodyLarge
                    text: entry.modelData.label
                }

                Rectangle {
                    visible: entry.divider
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: menu.colors.hairline
                }
                ItemDelegate {
                    visible: !entry.divider
                    anchors.fill: parent
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: entry.modelData.label
                    onClicked: {
                        const value = entry.modelData.value;
                        menu.close();
                        menu.chosen(value);
                    }
                    contentItem: Item {
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 4
                            spacing: 14

                            AppIcon {
                                objectName: "menuIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                name: entry.modelData.icon
                                size: 20
                                color: entry.tone
                            }
                            Text {
                                objectName: "menuLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.label
                                textFormat: Text.PlainText
                                color: entry.tone
                                font: menu.colors.typography.bodyLarge
                            }
                        }
                    }
                }
            }
        }
    }
}
