import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Brindlewick

// The greeting at the top of the wide help screen: the support agent, "How can we help?" and a line
// under it, centred on a diagonal wash of the theme's primary and tertiary colours.
Item {
    id: hero

    readonly property Appearance colors: App.appearance
    readonly property real radius: 20

    implicitHeight: column.implicitHeight + 48

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: hero.width
                y2: hero.height

                GradientStop {
                    position: 0
                    color: Qt.rgba(hero.colors.scheme.primary.r, hero.colors.scheme.primary.g, hero.colors.scheme.primary.b, hero.colors.dark ? 0.2 : 0.08)
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(hero.colors.scheme.tertiary.r, hero.colors.scheme.tertiary.g, hero.colors.scheme.tertiary.b, hero.colors.dark ? 0.1 : 0.04)
                }
            }

            // The card's outline: a rectangle with rounded corners.
            PathSvg {
                readonly property real w: hero.width
                readonly property real h: hero.height
                readonly property real r: Math.min(hero.radius, w / 2, h / 2)

                path: `M ${r} 0 H ${w - r} A ${r} ${r} 0 0 1 ${w} ${r} V ${h - r} A ${r} ${r} 0 0 1 ${w - r} ${h} H ${r} A ${r} ${r} 0 0 1 0 ${h - r} V ${r} A ${r} ${r} 0 0 1 ${r} 0 Z`
            }
        }
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 24
        spacing: 0

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "support_agent"
            size: 48
            color: hero.colors.scheme.primary
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 12
            horizontalAlignment: Text.AlignHCenter
            text: L10n.menuHowCanWeHelp
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: hero.colors.text
            font.family: hero.colors.typography.titleLarge.family
            font.pixelSize: hero.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 6
            horizontalAlignment: Text.AlignHCenter
            text: L10n.menuGetInTouch
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: hero.colors.scheme.onSurfaceVariant
            font: hero.colors.typography.bodyMedium
        }
    }
}
