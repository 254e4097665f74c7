pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "Always have": the basics as chips (a tap opens the chip's menu, its cross removes the basic) and,
// in the same wrapped row, the field that adds one. A basic that fails to go in stays in the field.
ColumnLayout {
    id: editor

    required property PantryServices services

    readonly property Appearance colors: App.appearance

    spacing: 6

    PantryBasicsModel {
        id: basicsModel

        services: editor.services
        onSubmitted: basicField.clear()
    }

    Text {
        Layout.fillWidth: true
        text: L10n.pantryCookAlwaysHave
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: editor.colors.text
        font: editor.colors.typography.titleMedium
    }
    Text {
        Layout.fillWidth: true
        text: L10n.pantryCookAlwaysHaveHint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: editor.colors.textSecondary
        font: editor.colors.typography.bodySmall
    }

    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8

        Repeater {
            model: basicsModel.basics

            AbstractButton {
                id: chip

                required property string modelData

                objectName: "pantry-basic-" + chip.modelData
                hoverEnabled: true
                leftPadding: 10
                rightPadding: 4
                topPadding: 4
                bottomPadding: 4
                Accessible.name: chip.modelData
                onClicked: menu.popup(chip, 0, chip.height)

                background: Rectangle {
                    implicitHeight: 36
                    radius: height / 2
                    color: chip.hovered ? editor.colors.hoverFill : editor.colors.selectedFill
                    border.width: 1
                    border.color: editor.colors.hairline
                }
                contentItem: Row {
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "push_pin"
                        size: 16
                        color: editor.colors.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData
                        textFormat: Text.PlainText
                        color: editor.colors.text
                        font: editor.colors.typography.labelLarge
                    }
                    ToolbarIconButton {
                        objectName: "pantry-basic-remove-" + chip.modelData
                        anchors.verticalCenter: parent.verticalCenter
                        boxSize: 26
                        iconSize: 14
                        icon: "close"
                        tooltip: L10n.actionRemove
                        onClicked: basicsModel.remove(chip.modelData)
                    }
                }

                Menu {
                    id: menu

                    objectName: "pantry-basic-menu-" + chip.modelData

                    Instantiator {
                        model: basicsModel.menuEntries()
                        onObjectAdded: (index, object) => menu.insertItem(index, object as MenuItem)
                        onObjectRemoved: (index, object) => menu.removeItem(object as MenuItem)

                        MenuItem {
                            id: entry

                            required property var modelData

                            objectName: "pantry-basic-" + entry.modelData.id + "-" + chip.modelData
                            text: entry.modelData.label
                            onTriggered: basicsModel.trigger(entry.modelData.id, chip.modelData)
                        }
                    }
                }
            }
        }

        TextField {
            id: basicField

            objectName: "pantryBasicField"
            width: 200
            placeholderText: L10n.pantryCookAddBasicHint
            leftPadding: 34
            background: Item {
                implicitHeight: 36
            }
            onAccepted: basicsModel.submit(basicField.text)

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: 18
                color: editor.colors.textSecondary
            }
        }
    }
}
