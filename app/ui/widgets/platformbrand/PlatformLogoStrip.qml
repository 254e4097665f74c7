pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The logos of the platforms the import reads, in a row, each turned a little, alternately against
// and with the clock.
Item {
    id: strip

    readonly property real logoSize: 38

    implicitWidth: logos.implicitWidth
    implicitHeight: strip.logoSize
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.platformStripSemantics

    Row {
        id: logos

        anchors.centerIn: parent

        Repeater {
            model: [PlatformBrand.Instagram, PlatformBrand.TikTok, PlatformBrand.YouTube, PlatformBrand.Pinterest, PlatformBrand.Website]

            Item {
                id: cell

                required property int modelData
                required property int index

                width: strip.logoSize * 1.28
                height: strip.logoSize

                PlatformLogo {
                    anchors.centerIn: parent
                    platform: cell.modelData
                    size: strip.logoSize
                    rotation: (cell.index % 2 === 0 ? -0.04 : 0.04) * 180
                    Accessible.ignored: true
                }
            }
        }
    }
}
