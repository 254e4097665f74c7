pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The list-wide sheets of the shopping screen (more options, export, import): an optional bold title
// over one row per entry (a shoppingMenuEntry: action, icon or badge, label, subtitle, divider). A tap takes the sheet's
// anchor for the share facility, then closes the sheet with { action, anchor }.
Column {
    id: body

    property string title
    required property var entries
    readonly property Appearance colors: App.appearance

    objectName: "optionsSheet"
    width: parent ? parent.width : 400
    bottomPadding: 8

    SheetHandle {
        width: parent.width
        topGap: 8
        bottomGap: body.title.length > 0 ? 0 : 4
    }
    Text {
        objectName: "optionsSheetTitle"
        visible: body.title.length > 0
        width: parent.width
        padding: 16
        text: body.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: body.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(16 * body.colors.textScale)
    }
    Repeater {
        model: body.entries

        Column {
            id: entry

            required property shoppingMenuEntry modelData

            width: body.width

            ItemDelegate {
                id: row

                objectName: "option_" + entry.modelData.action
                width: entry.width
                onClicked: {
                    const anchor = ShareAnchor.of(body);
                    body.Sheet.close({
                        "action": entry.modelData.action,
                        "anchor": anchor
                    });
                }

                contentItem: RowLayout {
                    spacing: 16

                    Item {
                        Layout.leftMargin: 8
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28

                        AppIcon {
                            anchors.centerIn: parent
                            visible: entry.modelData.badge.length === 0
                            name: entry.modelData.icon
                            size: 24
                            color: body.colors.primary
                        }
                        // A square badge with a short text in place of an icon, such as "{ }".
                        Rectangle {
                            anchors.centerIn: parent
                            visible: entry.modelData.badge.length > 0
                            width: 26
                            height: 26
                            radius: 6
                            color: body.colors.selectedFill

                            Text {
                                anchors.centerIn: parent
                                text: entry.modelData.badge
                                textFormat: Text.PlainText
                                color: body.colors.primary
                                font.bold: true
                                font.pointSize: TextSizes.points(10)
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: body.colors.text
                            font.pointSize: TextSizes.points(15 * body.colors.textScale)
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: entry.modelData.subtitle.length > 0
                            text: entry.modelData.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: body.colors.textSecondary
                            font.pointSize: TextSizes.points(12 * body.colors.textScale)
                        }
                    }
                }
            }
            Rectangle {
                visible: entry.modelData.divider
                x: 16
                width: entry.width - 32
                height: 1
                color: body.colors.hairline
            }
        }
    }
}
