import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The signed-in body: a scrolling column centred in the window and at most 600 wide with the profile
// header, the community card, the cloud sync card and the danger zone.
Flickable {
    id: flick

    required property AccountScreenModel model
    required property AccountScreenServices services

    objectName: "accountSignedIn"
    contentWidth: flick.width
    contentHeight: column.implicitHeight + 48
    implicitHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        width: Math.min(600, flick.width - 32)
        x: (flick.width - column.width) / 2
        y: 24
        spacing: 24

        AccountProfileHeader {
            Layout.fillWidth: true
            services: flick.services
        }
        AccountCommunityCard {
            Layout.fillWidth: true
            services: flick.services
        }
        AccountCloudSyncCard {
            Layout.fillWidth: true
            services: flick.services
        }
        AccountDangerZone {
            Layout.fillWidth: true
            model: flick.model
        }
    }
}
