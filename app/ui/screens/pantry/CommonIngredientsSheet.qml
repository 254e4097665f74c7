pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The body of the packs sheet: the title and hint, the switch between "Always have" and "On hand now"
// with its hint, the nine packs (each with its select button while it has open items, and a chip per
// item: a held one ticked and fixed), and the add button, which adds the ticked foods and closes.
Item {
    id: body

    required property PantryServices services

    readonly property Appearance colors: App.appearance

    objectName: "pantry-common-sheet"
    implicitWidth: 560
    implicitHeight: body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : 720

    CommonIngredientsSheetModel {
        id: sheetModel

        services: body.services
        onCloseRequested: body.Sheet.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 4
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: body.Sheet.isBottomSheet ? 4 : 16
            spacing: 8

            Text {
                objectName: "pantryCommonTitle"
                Layout.fillWidth: true
                text: L10n.pantryCommonTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.text
                font: body.colors.typography.titleLarge
            }
            Text {
                Layout.fillWidth: true
                text: L10n.pantryCommonHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: body.colors.textSecondary
                font: body.colors.typography.bodyMedium
            }
            TouchSegmented {
                objectName: "pantryCommonMode"
                Layout.fillWidth: true
                Layout.topMargin: 4
                expand: true
                selectedValue: sheetModel.alwaysHave
                segments: [
                    TouchSegment {
                        value: true
                        label: L10n.pantryCookAlwaysHave
                        icon: "push_pin"
                    },
                    TouchSegment {
                        value: false
                        label: L10n.pantryNowTitle
                        icon: "kitchen"
                    }
                ]
                onActivated: value => sheetModel.alwaysHave = value
            }
            Text {
                objectName: "pantryCommonModeHint"
                Layout.fillWidth: true
                text: sheetModel.modeHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: body.colors.textSecondary
                font: body.colors.typography.bodySmall
            }
        }

        ListView {
            id: packList

            objectName: "pantryCommonPacks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            clip: true
            model: sheetModel.packs
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ColumnLayout {
                id: pack

                required property packRow row

                objectName: "pack-" + pack.row.key
                width: ListView.view.width
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 12
                    Layout.topMargin: 10
                    spacing: 8

                    Text {
                        Layout.fillWidth: true
                        text: pack.row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.text
                        font: body.colors.typography.titleSmall
                    }
                    PantryTextButton {
                        objectName: "pack-all-" + pack.row.key
                        visible: pack.row.selectLabel.length > 0
                        text: pack.row.selectLabel
                        onClicked: sheetModel.toggleAll(pack.row.key)
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8

                    Repeater {
                        model: pack.row.chips

                        PantryChip {
                            id: chip

                            required property packChip modelData

                            objectName: "pack-item-" + chip.modelData.text
                            label: chip.modelData.text
                            iconName: chip.modelData.ticked ? "check" : ""
                            selected: chip.modelData.ticked
                            enabled: !chip.modelData.held
                            opacity: chip.modelData.held ? 0.6 : 1
                            Accessible.checkable: true
                            Accessible.checked: chip.modelData.ticked
                            onClicked: sheetModel.toggle(chip.modelData.text)
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }

        Button {
            id: addButton

            objectName: "pantry-common-add"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            Layout.bottomMargin: 16
            Layout.minimumHeight: 48
            enabled: sheetModel.selection.length > 0
            text: sheetModel.addLabel
            onClicked: sheetModel.add()

            background: Rectangle {
                implicitHeight: 48
                radius: 24
                color: addButton.enabled ? body.colors.primary : body.colors.hairline
            }
            contentItem: Text {
                text: addButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: addButton.enabled ? body.colors.onPrimary : body.colors.textMuted
                font: body.colors.typography.labelLarge
            }
        }
    }
}
