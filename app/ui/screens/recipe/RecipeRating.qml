pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// Five stars, the first filledStars of them filled.
Row {
    id: rating

    property int filledStars: 0

    readonly property Appearance colors: App.appearance

    spacing: 2

    Repeater {
        model: 5

        AppIcon {
            required property int index

            objectName: index < rating.filledStars ? "filledStar" : "outlinedStar"
            name: index < rating.filledStars ? "star" : "star_border"
            size: 20
            color: index < rating.filledStars ? "#F5A623" : rating.colors.textMuted
        }
    }
}
