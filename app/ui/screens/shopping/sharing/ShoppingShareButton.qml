import QtQuick
import Brindlewick

// The list's members (when more than one) beside the share button of the shopping screen's header.
Row {
    id: bar

    required property ShoppingListSharing sharing
    required property string listId
    property var members: []

    signal shareRequested

    spacing: 8

    function refresh() {
        bar.members = bar.sharing.membersOf(bar.listId);
    }

    onListIdChanged: bar.refresh()
    Component.onCompleted: bar.refresh()

    Connections {
        target: bar.sharing

        function onMembersChanged() {
            bar.refresh();
        }
    }

    AvatarStack {
        objectName: "listAvatars"
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.members.length > 1
        members: bar.members
    }
    ToolbarIconButton {
        objectName: "shareList"
        anchors.verticalCenter: parent.verticalCenter
        icon: "share"
        tooltip: L10n.actionShare
        boxSize: 40
        iconSize: 22
        enabled: !bar.sharing.busy
        onClicked: bar.shareRequested()
    }
}
