import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The delegates and sheets here are components that Qt 6.4 cannot bind to this file's context when a
// list header or a sheet makes them elsewhere, so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The allergy screen's second tab: the recipes whose allergy warning the user turned off, in the order
// they were turned off, each with its picture, title and first four allergens and a button that turns
// its warning on again; above them a button that turns every warning on again after asking. Without
// any, the empty message alone.
Item {
    id: tab

    required property DisabledWarningsModel model
    readonly property Appearance colors: App.appearance

    objectName: "disabledWarningsTab"

    EmptyState {
        objectName: "disabledEmpty"
        anchors.fill: parent
        visible: tab.model.count === 0
        icon: "check_circle"
        title: L10n.allergyNoDisabledTitle
        message: L10n.allergyNoDisabledSubtitle
    }

    ListView {
        id: list

        objectName: "disabledList"
        anchors.fill: parent
        visible: tab.model.count > 0
        clip: true
        model: tab.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        spacing: 4

        readonly property real columnWidth: Math.min(820, list.width - 32)

        header: Column {
            x: (list.width - list.columnWidth) / 2
            width: list.columnWidth
            topPadding: 16
            bottomPadding: 8
            spacing: 12

            Rectangle {
                width: parent.width
                height: infoRow.implicitHeight + 24
                radius: 12
                color: Qt.rgba(tab.colors.primary.r, tab.colors.primary.g, tab.colors.primary.b, 0.08)

                RowLayout {
                    id: infoRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info_outline"
                        size: 22
                        color: tab.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.allergyDisabledInfo
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: tab.colors.text
                        font.pointSize: TextSizes.points(13 * tab.colors.textScale)
                    }
                }
            }
            Button {
                objectName: "restoreAllButton"
                flat: true
                Material.foreground: tab.colors.primary
                leftPadding: 16
                rightPadding: 16
                text: L10n.restoreAllWarnings
                contentItem: Row {
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "restore"
                        size: 18
                        color: tab.colors.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.restoreAllWarnings
                        textFormat: Text.PlainText
                        color: tab.colors.primary
                        font.weight: Font.DemiBold
                        font.pointSize: TextSizes.points(14 * tab.colors.textScale)
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: "transparent"
                    border.width: 1
                    border.color: tab.colors.border
                }
                onClicked: restoreAllDialog.open()
            }
        }

        footer: Item {
            width: list.width
            height: 100
        }

        delegate: Rectangle {
            id: tile

            required property int index
            required property string recipeId
            required property string title
            required property bool found
            required property string imagePath
            required property string courseId
            required property string categoryId
            required property var chips

            objectName: "disabledTile_" + tile.recipeId
            x: (list.width - list.columnWidth) / 2
            width: list.columnWidth
            implicitHeight: tileRow.implicitHeight + 20
            radius: 12
            color: tab.colors.surface
            border.width: 1
            border.color: tab.colors.hairline

            RowLayout {
                id: tileRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 12

                RecipeImage {
                    objectName: "disabledTileImage"
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    Layout.alignment: Qt.AlignVCenter
                    reference: tile.imagePath
                    recipeId: tile.recipeId
                    title: tile.title
                    courseId: tile.courseId
                    categoryId: tile.categoryId
                    cacheHeight: 320
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Text {
                        objectName: "disabledTileTitle"
                        Layout.fillWidth: true
                        text: tile.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: tab.colors.text
                        font.weight: Font.DemiBold
                        font.pointSize: TextSizes.points(15 * tab.colors.textScale)
                    }
                    Flow {
                        objectName: "disabledTileChips"
                        Layout.fillWidth: true
                        spacing: 6

                        Repeater {
                            model: tile.chips

                            Rectangle {
                                id: chip

                                required property var modelData

                                objectName: "allergenChip_" + chip.modelData.key
                                width: chipText.implicitWidth + 14
                                height: chipText.implicitHeight + 6
                                radius: 6
                                color: Qt.rgba(tab.colors.error.r, tab.colors.error.g, tab.colors.error.b, 0.1)

                                Text {
                                    id: chipText

                                    anchors.centerIn: parent
                                    text: chip.modelData.emoji + " " + chip.modelData.name
                                    textFormat: Text.PlainText
                                    color: tab.colors.error
                                    font.pointSize: TextSizes.points(11 * tab.colors.textScale)
                                }
                            }
                        }
                    }
                }
                ToolbarIconButton {
                    objectName: "restoreButton"
                    icon: "restore"
                    tooltip: L10n.restoreAllWarnings
                    iconColor: tab.colors.primary
                    onClicked: tab.model.restore(tile.recipeId)
                }
            }
        }
    }

    Dialog {
        id: restoreAllDialog

        objectName: "restoreAllDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, (parent ? parent.width : 440) - 48)
        modal: true
        title: L10n.restoreAllWarningsQuestion
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        Label {
            width: parent.width
            text: L10n.restoreAllWarningsDesc
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        footer: DialogButtonBox {
            Button {
                objectName: "cancelButton"
                flat: true
                text: L10n.actionCancel
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "confirmRestoreAll"
                highlighted: true
                text: L10n.restoreAll
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
        onAccepted: {
            if (tab.visible)
                tab.model.restoreAll();
        }
    }
}
