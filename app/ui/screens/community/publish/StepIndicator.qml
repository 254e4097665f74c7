pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Brindlewick

// The wizard's steps as numbered circles joined by lines: the steps done and the current one filled in
// the primary colour, the current one also ringed, the later ones on the highest surface tone; a line
// is filled once the step before it is behind the user.
Item {
    id: indicator

    // stepIndicatorItem values in row order: circle, connector, circle...
    required property var items

    readonly property Appearance colors: App.appearance

    objectName: "stepIndicator"
    implicitHeight: 48

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 8

        Repeater {
            model: indicator.items

            delegate: Item {
                id: cell

                required property stepIndicatorItem modelData

                objectName: cell.modelData.circle ? "stepCircle" + cell.modelData.step : "stepConnector" + cell.modelData.step
                readonly property bool filled: cell.modelData.filled
                readonly property bool bordered: cell.modelData.bordered

                Layout.fillWidth: !cell.modelData.circle
                Layout.preferredWidth: cell.modelData.circle ? 28 : 8
                Layout.preferredHeight: 28

                Rectangle {
                    visible: cell.modelData.circle
                    anchors.fill: parent
                    radius: 14
                    color: cell.filled ? indicator.colors.primary : indicator.colors.scheme.surfaceContainerHighest
                    border.width: cell.bordered ? 2 : 0
                    border.color: indicator.colors.primary

                    Text {
                        anchors.centerIn: parent
                        text: cell.modelData.step
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.bold: true
                        color: cell.filled ? indicator.colors.onPrimary : indicator.colors.scheme.outline
                    }
                }
                Rectangle {
                    visible: !cell.modelData.circle
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 2
                    color: cell.filled ? indicator.colors.primary : indicator.colors.scheme.surfaceContainerHighest
                }
            }
        }
    }
}
