import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The search field of a picker sheet; Enter does nothing. The sheet's state holds the query: the
// field shows it and hands every edit on as queryEdited(). A clearable field offers a clear button
// while it holds text.
TextField {
    id: field

    property string query
    property bool clearable: false

    signal queryEdited(string query)

    objectName: "taxonomySearch"
    Layout.fillWidth: true
    leftPadding: 40
    rightPadding: clearButton.visible ? 44 : 12
    placeholderText: L10n.searchOrCreateNew
    text: field.query
    onTextEdited: field.queryEdited(text)

    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: App.appearance.textMuted
    }
    ToolbarIconButton {
        id: clearButton

        objectName: "searchClearButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        visible: field.clearable && field.text.length > 0
        icon: "close"
        tooltip: L10n.actionClear
        onClicked: {
            field.clear();
            field.queryEdited("");
        }
    }
}
