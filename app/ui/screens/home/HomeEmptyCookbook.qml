import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// What both homes show for a cookbook without recipes, centred and at most 420 wide: a round badge
// with a book, "Nothing here yet", a line that invites the first recipe, and the two ways to add one,
// the add-recipe chooser and the import sheet, both for this cookbook.
Item {
    id: empty

    // The cookbook the new recipes go into.
    required property string cookbookId
    property ImportSheets sheets: App.importSheets

    readonly property Appearance colors: App.appearance

    objectName: "homeEmptyCookbook"
    implicitWidth: Math.min(420, column.implicitWidth)
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: Math.min(420, empty.width - 32)
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 88
            Layout.preferredHeight: 88
            radius: 44
            color: Qt.rgba(empty.colors.primary.r, empty.colors.primary.g, empty.colors.primary.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: "menu_book"
                size: 40
                color: empty.colors.primary
            }
        }
        Text {
            objectName: "homeEmptyTitle"
            Layout.topMargin: 20
            Layout.fillWidth: true
            text: L10n.emptyStateTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: empty.colors.text
            font.family: empty.colors.headlineFamily
            font.pointSize: TextSizes.points(22 * empty.colors.textScale)
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "homeEmptySubtitle"
            Layout.topMargin: 8
            Layout.fillWidth: true
            text: L10n.recipesEmptySubtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: empty.colors.textSecondary
            font.pointSize: TextSizes.points(14 * empty.colors.textScale)
        }
        Button {
            id: addButton

            objectName: "homeEmptyAdd"
            Layout.topMargin: 24
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumWidth: 220
            Layout.minimumHeight: 48
            topInset: 0
            bottomInset: 0
            highlighted: true
            text: L10n.recipeAdd
            Material.accent: empty.colors.primary
            onClicked: empty.sheets.showNewRecipeDialog(empty.cookbookId)

            // At least 220 wide, the icon and the label centred.
            leftPadding: Math.max(16, (220 - addButton.implicitContentWidth) / 2)
            rightPadding: addButton.leftPadding
            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 20
                    color: empty.colors.onPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: addButton.text
                    textFormat: Text.PlainText
                    color: empty.colors.onPrimary
                    font.pointSize: TextSizes.points(14 * empty.colors.textScale)
                    font.weight: Font.DemiBold
                }
            }
        }
        Button {
            id: importButton

            objectName: "homeEmptyImport"
            Layout.topMargin: 12
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumWidth: 220
            Layout.minimumHeight: 48
            topInset: 0
            bottomInset: 0
            flat: true
            text: L10n.importRecipe
            Material.foreground: empty.colors.primary
            onClicked: empty.sheets.showImportDialog(empty.cookbookId)

            background: Rectangle {
                radius: 4
                color: importButton.hovered ? empty.colors.hoverFill : "transparent"
                border.width: 1
                border.color: empty.colors.border
            }
            // At least 220 wide, the icon and the label centred.
            leftPadding: Math.max(16, (220 - importButton.implicitContentWidth) / 2)
            rightPadding: importButton.leftPadding
            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "download"
                    size: 20
                    color: empty.colors.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: importButton.text
                    textFormat: Text.PlainText
                    color: empty.colors.primary
                    font.pointSize: TextSizes.points(14 * empty.colors.textScale)
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
