import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The import sheet's content: one tile that closes the sheet and restores a picked backup file.
Column {
    id: sheet

    required property SettingsDataActions actions

    readonly property Appearance colors: App.appearance

    objectName: "importOptionsSheet"
    width: parent ? parent.width : 420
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
        text: L10n.settingsImport
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
    }
    ItemDelegate {
        objectName: "importFromFile"
        width: sheet.width
        leftPadding: 20
        rightPadding: 16
        enabled: !sheet.actions.transferRunning
        opacity: enabled ? 1 : 0.5
        Accessible.name: L10n.importFromFile
        onClicked: {
            sheet.actions.restoreBackup();
            sheet.Sheet.close();
        }

        contentItem: RowLayout {
            spacing: 14

            AppIcon {
                name: "file_open"
                size: 24
                color: sheet.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: L10n.importFromFile
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.text
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.importFromFileSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * sheet.colors.textScale)
                }
            }
        }
    }
}
