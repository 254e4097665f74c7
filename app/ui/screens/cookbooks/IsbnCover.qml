import QtQuick
import QtQuick.Shapes
import Brindlewick

// The book's cover, 104 by 156, rounded 4 at the spine and 10 at the fore-edge over a soft shadow: the
// picture at the path, or, without one or when it cannot be shown, a diagonal tint of the primary
// colour with a book in the middle; a shade along the spine lies over both.
Item {
    id: cover

    // A picture's path or web address; empty for none.
    property string path: ""
    readonly property Appearance colors: App.appearance
    readonly property bool showsPicture: cover.path !== "" && !picture.failed && picture.status === Image.Ready

    implicitWidth: 104
    implicitHeight: 156
    width: implicitWidth
    height: implicitHeight

    BoxShadow {
        radius: 7
        offsetY: 6
        blur: 14
        color: Qt.rgba(0, 0, 0, 0.16)
    }

    Item {
        id: face

        anchors.fill: parent
        clip: true

        Rectangle {
            anchors.fill: parent
            color: cover.colors.background
        }
        Rectangle {
            objectName: "coverGradient"
            anchors.centerIn: parent
            width: Math.sqrt(cover.width * cover.width + cover.height * cover.height)
            height: width
            visible: !cover.showsPicture
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: Qt.alpha(cover.colors.primary, 0.22)
                }
                GradientStop {
                    position: 1
                    color: Qt.alpha(cover.colors.primary, 0.10)
                }
            }
            // The tint runs from the top left to the bottom right: the horizontal gradient turned.
            rotation: 45
        }
        AppIcon {
            objectName: "coverPlaceholder"
            anchors.centerIn: parent
            visible: !cover.showsPicture
            name: "menu_book"
            size: 40
            color: cover.colors.primary
        }
        FileImage {
            id: picture

            objectName: "bookCover"
            anchors.fill: parent
            visible: cover.showsPicture
            reference: cover.path
            cacheHeight: 468
            showsErrorView: false
        }
        Rectangle {
            objectName: "coverSpine"
            width: 10
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0, 0, 0)
                }
            }
        }
        // The corners: what lies outside the rounded outline is painted in the background colour, so
        // that the spine side is rounded 4 and the fore-edge 10 (Qt 6.4 rounds all corners alike).
        Shape {
            anchors.fill: parent

            ShapePath {
                fillColor: cover.colors.background
                strokeColor: "transparent"
                fillRule: ShapePath.OddEvenFill
                startX: 0
                startY: 0

                PathLine {
                    x: cover.width
                    y: 0
                }
                PathLine {
                    x: cover.width
                    y: cover.height
                }
                PathLine {
                    x: 0
                    y: cover.height
                }
                PathLine {
                    x: 0
                    y: 0
                }
                PathMove {
                    x: 4
                    y: 0
                }
                PathLine {
                    x: cover.width - 10
                    y: 0
                }
                PathArc {
                    x: cover.width
                    y: 10
                    radiusX: 10
                    radiusY: 10
                }
                PathLine {
                    x: cover.width
                    y: cover.height - 10
                }
                PathArc {
                    x: cover.width - 10
                    y: cover.height
                    radiusX: 10
                    radiusY: 10
                }
                PathLine {
                    x: 4
                    y: cover.height
                }
                PathArc {
                    x: 0
                    y: cover.height - 4
                    radiusX: 4
                    radiusY: 4
                }
                PathLine {
                    x: 0
                    y: 4
                }
                PathArc {
                    x: 4
                    y: 0
                    radiusX: 4
                    radiusY: 4
                }
            }
        }
    }
}
