import QtQuick
import QtQuick.Layouts
import Brindlewick

// The banner over a list someone shares with the user who may not edit it: ticking only, or view only.
Rectangle {
    id: banner

    required property ShoppingListSharing sharing
    required property string listId
    // Follows the permissions of the list, so the banner is read again when they change.
    required property bool canEdit
    // { shown, icon, text }, as ShoppingListSharing.collabBanner gives it.
    readonly property var model: banner.bannerOf(banner.listId, banner.canEdit, banner.sharing.services)
    readonly property Appearance colors: App.appearance

    // The services are read so that the banner is read again once the sharing has them.
    function bannerOf(listId: string, editable: bool, services: ShoppingServices): var {
        return editable || services === null ? {
            "shown": false
        } : banner.sharing.collabBanner(listId);
    }

    objectName: "collabBanner"
    visible: banner.model.shown === true
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: Qt.rgba(banner.colors.scheme.secondaryContainer.r, banner.colors.scheme.secondaryContainer.g, banner.colors.scheme.secondaryContainer.b, 0.5)

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8

        AppIcon {
            name: banner.model.icon || "visibility"
            size: 16
            color: banner.colors.scheme.onSecondaryContainer
        }
        Text {
            objectName: "collabBannerText"
            Layout.fillWidth: true
            text: banner.model.text || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: banner.colors.scheme.onSecondaryContainer
            font.pointSize: TextSizes.points(12 * banner.colors.textScale)
        }
    }
}
