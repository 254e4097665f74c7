import QtQuick
import Brindlewick

// A planned meal in a day column of the week card: its colour at 12 % behind the title, a 2.5 border
// at the left in the colour, at most two lines. A meal with a recipe shows the hand cursor and a
// tooltip (the stored meal type and the recipe's title) and opens the recipe on a tap; one without does
// nothing.
Item {
    id: chip

    required property string title
    required property color tint
    // The tooltip, and the location a tap pushes; both empty for a meal without a recipe.
    required property string toolTip
    required property string location
    property AppRouter router: App.router

    readonly property bool opens: chip.location !== ""
    readonly property Appearance colors: App.appearance

    implicitHeight: box.height + 4

    Rectangle {
        id: box

        width: chip.width
        height: label.implicitHeight + 8
        radius: 6
        color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.12)
        clip: true

        Rectangle {
            objectName: "mealChipBorder"
            width: 2.5
            height: parent.height
            color: chip.tint
        }
        Text {
            id: label

            objectName: "mealChipTitle"
            x: 8
            y: 4
            width: box.width - 12
            text: chip.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.3
            color: chip.colors.text
            font.weight: Font.Medium
            font.pointSize: TextSizes.points(11.5 * chip.colors.textScale)
        }
        HoverHandler {
            id: hover

            enabled: chip.opens
            cursorShape: Qt.PointingHandCursor
        }
        // Takes the press, so that the day column under the chip does not open the planner as well.
        TapHandler {
            enabled: chip.opens
            gesturePolicy: TapHandler.WithinBounds
            onTapped: chip.router.push(chip.location)
        }
        AppToolTip {
            objectName: "mealChipToolTip"
            text: chip.toolTip
            delay: 600
            visible: chip.opens && hover.hovered
        }
    }
}
