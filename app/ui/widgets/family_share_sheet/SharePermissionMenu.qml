pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The permissions a share can carry, each with its label over its description; the current one, where
// the menu marks one, has a check mark in front. Choosing one closes the menu and tells the value.
Menu {
    id: menu

    // [{ value, label, description }].
    required property var options
    // The value to mark; empty to mark none.
    property string current: ""
    readonly property Appearance colors: App.appearance

    signal chosen(string value)

    Repeater {
        model: menu.options.length

        MenuItem {
            id: item

            required property int index
            // The menu may go before its rows while the grant's row goes: every binding reads the row.
            readonly property var option: menu?.options?.[item.index] ?? ({})
            readonly property bool marked: (menu?.current ?? "").length > 0
            readonly property bool isCurrent: item.marked && item.option.value === menu?.current
            readonly property Appearance colors: App.appearance

            objectName: "permissionOption_" + (item.option.value ?? "")
            implicitHeight: 48
            onTriggered: {
                if (menu)
                    menu.chosen(item.option.value);
            }

            contentItem: RowLayout {
                spacing: 12

                AppIcon {
                    Layout.preferredWidth: 18
                    name: "check"
                    size: 18
                    color: item.colors.primary
                    opacity: item.isCurrent ? 1 : 0
                    visible: item.marked
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: item.option.label ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: item.colors.typography.bodyMedium
                        color: item.colors.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: item.option.description ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pointSize: TextSizes.points(11 * item.colors.textScale)
                        color: item.colors.scheme.outline
                    }
                }
            }
        }
    }
}
