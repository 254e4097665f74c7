import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The bar at the foot of a craving wizard step, centred: "Skip this step →" when the step can be
// skipped, and under it a row at most 640 wide of "Back" (when there is a step to go back to) and the
// filled next button, which does nothing while nextEnabled is false.
ColumnLayout {
    id: bar

    required property bool showSkip
    required property bool showBack
    required property string nextLabel
    required property bool nextEnabled

    signal skip
    signal back
    signal next

    readonly property Appearance colors: App.appearance

    spacing: 4

    Button {
        objectName: "cravingSkip"
        Layout.alignment: Qt.AlignHCenter
        visible: bar.showSkip
        flat: true
        text: L10n.cravingSkipStep
        Material.foreground: bar.colors.scheme.outline
        onClicked: bar.skip()
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        Layout.maximumWidth: 640
        spacing: 12

        Button {
            objectName: "cravingBack"
            visible: bar.showBack
            flat: true
            text: L10n.cravingBack
            onClicked: bar.back()
        }
        Button {
            objectName: "cravingNext"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            enabled: bar.nextEnabled
            highlighted: true
            text: bar.nextLabel
            Material.accent: bar.colors.primary
            Material.foreground: "black"
            onClicked: bar.next()
        }
    }
}
