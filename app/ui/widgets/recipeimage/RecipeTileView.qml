import QtQuick
import QtQuick.Shapes
import Brindlewick

// The generated picture of a recipe without any photo: the tile's gradient from the top-left to the
// bottom-right corner, with its glyph or, when it has none, its letter in white at 90 %. The content
// is 0.42 of the height, 18 to 72; a tile laid out without a height takes the given height, or 96.
Item {
    id: tile

    property string title
    property string courseId
    property string categoryId
    // The height the tile was given; 0 or less for none.
    property real givenHeight: 0

    readonly property real contentSize: state.contentSize(tile.height, tile.givenHeight)

    RecipeTileState {
        id: state

        title: tile.title
        courseId: tile.courseId
        categoryId: tile.categoryId
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            startX: 0
            startY: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: tile.width
                y2: tile.height
                GradientStop {
                    position: 0
                    color: state.startColor
                }
                GradientStop {
                    position: 1
                    color: state.endColor
                }
            }
            PathLine {
                x: tile.width
                y: 0
            }
            PathLine {
                x: tile.width
                y: tile.height
            }
            PathLine {
                x: 0
                y: tile.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    AppIcon {
        objectName: "tileGlyph"
        anchors.centerIn: parent
        visible: state.glyph !== ""
        name: state.glyph
        size: tile.contentSize
        color: Qt.rgba(1, 1, 1, 0.9)
    }
    Text {
        objectName: "tileLetter"
        anchors.centerIn: parent
        visible: state.glyph === ""
        text: state.letter
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.9)
        font.pixelSize: tile.contentSize
        font.weight: Font.DemiBold
    }
}
