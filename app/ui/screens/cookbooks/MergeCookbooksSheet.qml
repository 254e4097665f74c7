pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The choice of cookbooks to merge into a new one: the cookbook whose menu opened it is ticked first,
// the name field starts with the default name, and the merge button needs two cookbooks. The sheet
// closes with { cookbookIds, name }; Cancel closes it with nothing.
Item {
    id: sheet

    required property CookbookScreens services
    required property string sourceId

    readonly property Appearance colors: App.appearance
    readonly property CookbookMergeSheetModel model: choice

    objectName: "mergeCookbooksSheet"
    implicitWidth: 480
    implicitHeight: column.implicitHeight + 16
    Material.accent: sheet.colors.primary

    CookbookMergeSheetModel {
        id: choice

        services: sheet.services
        sourceId: sheet.sourceId
        Component.onCompleted: choice.fillName()
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 12

            AppIcon {
                name: "merge_type"
                size: 26
                color: sheet.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: L10n.mergeCookbooksTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: sheet.colors.typography.titleLarge.family
                    font.pointSize: sheet.colors.typography.titleLarge.pointSize
                    font.weight: Font.Bold
                    color: sheet.colors.text
                }
                Label {
                    objectName: "mergeCount"
                    Layout.fillWidth: true
                    text: choice.countText
                    textFormat: Text.PlainText
                    font: sheet.colors.typography.bodySmall
                    color: sheet.colors.scheme.outline
                }
            }
        }
        TextField {
            id: nameField

            objectName: "mergeName"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 16
            text: choice.name
            placeholderText: L10n.mergeCookbooksNameLabel
            leftPadding: 44
            selectByMouse: true
            onTextEdited: choice.name = nameField.text

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "menu_book"
                size: 20
                color: sheet.colors.textSecondary
            }
        }
        ListView {
            id: list

            objectName: "mergeCookbookList"
            Layout.fillWidth: true
            Layout.topMargin: 8
            // Rows are of one height, so the list knows its height before it has made them.
            Layout.preferredHeight: Math.min(choice.cookbooks.length * 56, sheet.Responsive.height * 0.4)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: choice.cookbooks
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row

                required property var modelData

                objectName: "mergeRow_" + row.modelData.cookbookId
                width: list.width
                height: 56
                leftPadding: 20
                rightPadding: 12
                checked: row.modelData.ticked
                Accessible.role: Accessible.CheckBox
                Accessible.name: row.modelData.name
                Accessible.checked: row.checked
                onClicked: choice.setTicked(row.modelData.cookbookId, !row.checked)

                contentItem: RowLayout {
                    spacing: 14

                    AppIcon {
                        name: "menu_book"
                        size: 22
                        color: sheet.colors.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: sheet.colors.typography.bodyLarge.family
                            font.pointSize: sheet.colors.typography.bodyLarge.pointSize
                            font.weight: Font.DemiBold
                            color: sheet.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: row.modelData.description !== ""
                            text: row.modelData.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: sheet.colors.typography.bodySmall
                            color: sheet.colors.textSecondary
                        }
                    }
                    CheckBox {
                        checked: row.checked
                        focusPolicy: Qt.NoFocus
                        onToggled: choice.setTicked(row.modelData.cookbookId, !row.checked)
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            spacing: 8

            Button {
                objectName: "mergeCancel"
                flat: true
                text: L10n.actionCancel
                onClicked: sheet.Sheet.close(undefined)
            }
            Button {
                objectName: "mergeConfirm"
                Layout.fillWidth: true
                highlighted: true
                enabled: choice.canMerge
                text: choice.buttonText
                onClicked: sheet.Sheet.close({
                        "cookbookIds": choice.pickedIds,
                        "name": choice.name
                    })
            }
        }
    }
}
