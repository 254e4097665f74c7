import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The row that turns the search into a new custom entry, shown while no entry has that name.
ItemDelegate {
    id: row

    required property TaxonomySheetModel model
    required property string subtitle

    readonly property Appearance colors: App.appearance

    objectName: "taxonomyCreateRow"
    Layout.fillWidth: true
    visible: row.model.createOffered
    enabled: !row.model.busy
    onClicked: row.model.addNew()
    background: Rectangle {
        radius: 12
        color: Qt.alpha(row.colors.primary, row.hovered ? 0.12 : 0.06)
    }
    contentItem: RowLayout {
        spacing: 12

        AppIcon {
            name: "add"
            size: 22
            color: row.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "createTitle"
                Layout.fillWidth: true
                text: L10n.createTaxonomy(row.model.createLabel)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: row.colors.primary
            }
            Label {
                Layout.fillWidth: true
                text: row.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: row.colors.textSecondary
            }
        }
    }
}
