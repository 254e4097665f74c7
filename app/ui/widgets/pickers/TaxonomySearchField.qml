import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The search field of a course or category sheet; Enter does nothing.
TextField {
    id: field

    required property TaxonomySheetModel model

    objectName: "taxonomySearch"
    Layout.fillWidth: true
    leftPadding: 40
    placeholderText: L10n.searchOrCreateNew
    text: field.model.searchText
    onTextEdited: field.model.searchText = text

    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: App.appearance.textMuted
    }
}
