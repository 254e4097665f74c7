import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Brindlewick

// The publish that runs in the background while the user browses: a 20-pixel circle, filled as the
// photos upload (turning without a value while there are none to upload), the stage, and under it
// that browsing is fine but the program should stay open.
Rectangle {
    id: banner

    required property UploadProgressModel model
    readonly property Appearance colors: App.appearance
    readonly property color container: banner.colors.scheme.primaryContainer

    objectName: "uploadProgressBanner"
    implicitHeight: layout.implicitHeight + 24
    radius: 14
    color: Qt.rgba(banner.container.r, banner.container.g, banner.container.b, 0.3)

    RowLayout {
        id: layout

        x: 14
        y: 12
        width: banner.width - 28
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20

            BusyIndicator {
                objectName: "uploadSpinner"
                anchors.fill: parent
                padding: 0
                visible: banner.model.indeterminate
                running: visible && banner.visible
                Material.accent: banner.colors.primary
            }
            // The share of the photos uploaded, clockwise from the top over a faint track.
            Shape {
                objectName: "uploadRing"
                anchors.fill: parent
                visible: !banner.model.indeterminate

                ShapePath {
                    strokeColor: Qt.rgba(banner.colors.primary.r, banner.colors.primary.g, banner.colors.primary.b, 0.25)
                    strokeWidth: 3
                    fillColor: "transparent"

                    PathAngleArc {
                        centerX: 10
                        centerY: 10
                        radiusX: 8.5
                        radiusY: 8.5
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: banner.colors.primary
                    strokeWidth: 3
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap

                    PathAngleArc {
                        centerX: 10
                        centerY: 10
                        radiusX: 8.5
                        radiusY: 8.5
                        startAngle: -90
                        sweepAngle: 360 * banner.model.fraction
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "uploadStage"
                Layout.fillWidth: true
                text: banner.model.stageText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: banner.colors.text
                font.pointSize: TextSizes.points(14 * banner.colors.textScale)
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "uploadBackground"
                Layout.fillWidth: true
                text: L10n.communityPublishBackground
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: banner.colors.textSecondary
                font.pointSize: TextSizes.points(12 * banner.colors.textScale)
            }
        }
    }
}
