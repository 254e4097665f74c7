pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The export sheet's content: the full backup archive saved or shared, and behind "Advanced options" the
// archive's shopping-list switch, the current cookbook's export and the custom JSON export with its six
// sections. It only collects choices: each action closes the sheet and the data actions do the work.
// Its choices are its own, so every opening starts from the initial values.
Flickable {
    id: sheet

    required property SettingsDataActions actions
    readonly property alias state: sheetState
    // The export and restore of the program run one at a time.
    readonly property bool actionsEnabled: !sheet.actions.transferRunning

    readonly property Appearance colors: App.appearance

    objectName: "exportOptionsSheet"
    width: parent ? parent.width : 420
    // The whole content; the sheet's dialog caps it, and the sheet scrolls what does not fit.
    implicitHeight: content.implicitHeight
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ExportOptionsSheetState {
        id: sheetState

        catalogue: App.catalogue
    }

    // A tile that leads to an action: icon, title, subtitle and chevron on a tinted rounded box.
    component ActionTile: ItemDelegate {
        id: tile

        required property string iconName
        required property string title
        required property string subtitle
        property color tint: "transparent"

        width: sheet.width - 32
        x: 16
        topPadding: 12
        bottomPadding: 12
        leftPadding: 14
        rightPadding: 10
        opacity: enabled ? 1 : 0.5
        Accessible.name: tile.title

        background: Rectangle {
            radius: 12
            color: tile.hovered ? Qt.tint(tile.tint, sheet.colors.hoverFill) : tile.tint
        }
        contentItem: RowLayout {
            spacing: 14

            AppIcon {
                name: tile.iconName
                size: 24
                color: sheet.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: tile.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.text
                    font.weight: Font.DemiBold
                    font.pointSize: TextSizes.points(15 * sheet.colors.textScale)
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * sheet.colors.textScale)
                }
            }
            AppIcon {
                name: "chevron_right"
                size: 20
                color: sheet.colors.textMuted
            }
        }
    }

    Column {
        id: content

        width: sheet.width
        bottomPadding: 16
        spacing: 4

        SheetHandle {
            width: sheet.width
            topGap: 8
            bottomGap: 4
        }
        Text {
            width: sheet.width
            leftPadding: 20
            rightPadding: 20
            bottomPadding: 8
            text: L10n.settingsExport
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.colors.text
            font.bold: true
            font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
        }
        ActionTile {
            objectName: "exportSaveToDevice"
            iconName: "save"
            title: L10n.exportSaveToDevice
            subtitle: L10n.exportSaveToDeviceSubtitle
            tint: Qt.rgba(sheet.colors.primary.r, sheet.colors.primary.g, sheet.colors.primary.b, 0.15)
            enabled: sheet.actionsEnabled
            onClicked: {
                // The share facility's anchor is the sheet's box, taken while the sheet is still open.
                const anchor = ShareAnchor.of(sheet);
                sheet.actions.saveArchive(sheetState, anchor);
                sheet.Sheet.close();
            }
        }
        Item {
            width: 1
            height: 4
        }
        ActionTile {
            objectName: "exportShareZip"
            iconName: "share"
            title: L10n.exportShareZip
            subtitle: L10n.exportShareZipSubtitle
            tint: sheet.colors.surfaceHigh
            enabled: sheet.actionsEnabled
            onClicked: {
                const anchor = ShareAnchor.of(sheet);
                sheet.actions.shareArchive(sheetState, anchor);
                sheet.Sheet.close();
            }
        }
        ItemDelegate {
            objectName: "exportAdvancedToggle"
            width: sheet.width
            leftPadding: 20
            Accessible.name: L10n.exportAdvanced
            onClicked: sheetState.toggleExpanded()

            contentItem: RowLayout {
                spacing: 8

                AppIcon {
                    name: sheetState.expanded ? "expand_less" : "expand_more"
                    size: 20
                    color: sheet.colors.textMuted
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.exportAdvanced
                    textFormat: Text.PlainText
                    color: sheet.colors.textMuted
                }
            }
        }
        Column {
            objectName: "exportAdvancedOptions"
            width: sheet.width
            visible: sheetState.expanded
            spacing: 4

            Item {
                width: sheet.width
                height: Math.max(switchTexts.implicitHeight, shoppingSwitch.implicitHeight) + 12

                Column {
                    id: switchTexts

                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - shoppingSwitch.width - 16
                    spacing: 2

                    Text {
                        width: parent.width
                        text: L10n.exportZipIncludeShopping
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: sheet.colors.text
                    }
                    Text {
                        width: parent.width
                        text: L10n.exportZipIncludeShoppingSubtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: sheet.colors.textSecondary
                        font.pointSize: TextSizes.points(12 * sheet.colors.textScale)
                    }
                }
                Switch {
                    id: shoppingSwitch

                    objectName: "exportZipIncludeShopping"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    checked: sheetState.archiveIncludesShopping
                    onToggled: sheetState.archiveIncludesShopping = checked
                    Accessible.name: L10n.exportZipIncludeShopping
                }
            }
            Rectangle {
                x: 16
                width: sheet.width - 32
                height: 1
                color: sheet.colors.hairline
            }
            ActionTile {
                objectName: "exportCurrentCookbook"
                iconName: "menu_book"
                title: L10n.exportCurrentCookbook
                subtitle: L10n.exportCurrentCookbookSubtitle
                enabled: sheet.actionsEnabled
                onClicked: {
                    sheet.actions.exportCurrentCookbook();
                    sheet.Sheet.close();
                }
            }
            Rectangle {
                x: 16
                width: sheet.width - 32
                height: 1
                color: sheet.colors.hairline
            }
            Text {
                width: sheet.width
                leftPadding: 20
                topPadding: 6
                bottomPadding: 2
                text: L10n.exportJsonCustom
                textFormat: Text.PlainText
                color: sheet.colors.text
                font.bold: true
            }
            Repeater {
                model: [L10n.exportCookbooksRecipes, L10n.exportShoppingLists, L10n.exportMealPlans, L10n.exportTags, L10n.exportCategories, L10n.exportCourses]

                DataCheckRow {
                    required property string modelData
                    required property int index

                    objectName: "exportChoice" + index
                    x: 12
                    width: sheet.width - 24
                    label: modelData
                    value: sheetState.choices[index] === true
                    onToggled: value => sheetState.setChoice(index, value)
                }
            }
            Button {
                objectName: "exportJsonButton"
                x: 16
                width: sheet.width - 32
                flat: true
                enabled: sheetState.jsonButtonEnabled && sheet.actionsEnabled
                text: sheetState.jsonButtonLabel
                icon.source: ""
                onClicked: {
                    sheet.actions.exportJson(sheetState);
                    sheet.Sheet.close();
                }

                background: Rectangle {
                    implicitHeight: 44
                    radius: 22
                    color: "transparent"
                    border.width: 1
                    border.color: sheet.colors.border
                    opacity: parent.enabled ? 1 : 0.5
                }
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIcon {
                        name: "download"
                        size: 20
                        color: sheet.colors.primary
                        opacity: parent.parent.enabled ? 1 : 0.5
                    }
                    Text {
                        text: sheetState.jsonButtonLabel
                        textFormat: Text.PlainText
                        color: sheet.colors.primary
                        font.bold: true
                        opacity: parent.parent.enabled ? 1 : 0.5
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
