import QtQuick
import Brindlewick

// The source badge of the quick access cards: a rounded square in the source's colour holding its
// white icon.
Rectangle {
    id: badge

    // LibraryEnums.ItemSource.
    required property int source

    readonly property QuickAccessSourceMark mark: QuickAccessSourceMark {
        source: badge.source
    }

    width: 26
    height: 26
    radius: 6
    color: badge.mark.color
    Accessible.name: badge.mark.subtitle

    AppIcon {
        anchors.centerIn: parent
        name: badge.mark.icon
        size: 14
        color: "white"
    }
}
