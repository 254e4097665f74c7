import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The banner of a cookbook whose creator published a newer version: a panel that opens the update
// sheet from its "Review" button or a tap anywhere on it. Without a pending version it takes no space.
Item {
    id: banner

    // The cookbook, and whether its newer version waits.
    required property string cookbookId
    required property bool hasUpdate
    // Tests give services of their own.
    property CookbookScreens services: App.cookbookScreens
    // The outer spacing around the panel.
    property real leftInset: 0
    property real topInset: 0
    property real rightInset: 0
    property real bottomInset: 0

    readonly property Appearance colors: App.appearance
    readonly property bool shown: banner.hasUpdate && banner.cookbookId !== ""

    // The update sheet, as CookbookUpdateSheets shows it.
    function review() {
        return CookbookUpdateSheets.showCookbookUpdateSheet(banner.Responsive, banner.services, banner.cookbookId);
    }

    objectName: "cookbookUpdateBanner"
    Material.accent: banner.colors.primary
    visible: banner.shown
    implicitWidth: banner.shown ? panel.implicitWidth + banner.leftInset + banner.rightInset : 0
    implicitHeight: banner.shown ? panel.implicitHeight + banner.topInset + banner.bottomInset : 0

    Rectangle {
        id: panel

        objectName: "cookbookUpdatePanel"
        x: banner.leftInset
        y: banner.topInset
        width: banner.width - banner.leftInset - banner.rightInset
        implicitWidth: content.implicitWidth + 28
        implicitHeight: content.implicitHeight + 24
        height: implicitHeight
        radius: 12
        color: banner.colors.selectedFill

        TapHandler {
            onTapped: banner.review()
        }

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 12

            AppIcon {
                name: "system_update_alt"
                size: 24
                color: banner.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: L10n.cookbookUpdateAvailable
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: banner.colors.typography.bodyMedium.family
                    font.pointSize: banner.colors.typography.bodyMedium.pointSize
                    font.weight: Font.DemiBold
                    color: banner.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: L10n.cookbookUpdateBannerBody
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: banner.colors.typography.bodySmall
                    color: banner.colors.textSecondary
                }
            }
            Button {
                objectName: "cookbookUpdateReview"
                Layout.leftMargin: 8 - content.spacing
                highlighted: true
                topInset: 0
                bottomInset: 0
                padding: 8
                leftPadding: 14
                rightPadding: 14
                text: L10n.cookbookUpdateReview
                onClicked: banner.review()
            }
        }
    }
}
