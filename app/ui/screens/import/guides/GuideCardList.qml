import QtQuick
import Brindlewick

// Guide cards one under another, or in a grid of two columns (three from 1040 wide), the last row
// left-aligned.
Flow {
    id: list

    required property var guides
    required property bool grid
    // The guides model, whose rules size the grid.
    required property ImportGuidesModel layout

    readonly property int columns: list.grid ? list.layout.gridColumns(list.width) : 1
    readonly property real cardWidth: list.grid ? list.layout.cardWidth(list.width) : list.width

    signal guideOpened(string id)

    spacing: 10

    Repeater {
        model: list.guides

        delegate: GuideCard {
            required property var modelData

            width: list.cardWidth // qmllint disable unqualified
            guide: modelData
            onClicked: list.guideOpened(modelData.id) // qmllint disable unqualified
        }
    }
}
