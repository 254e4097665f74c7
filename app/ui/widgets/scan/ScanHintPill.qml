import QtQuick
import Brindlewick

// The dark pill under a viewfinder's cut-out: a small white spinner while busy, else the icon, then the
// text in white, centred and wrapping when it is longer than maxWidth allows. It takes no input.
Rectangle {
    id: pill

    property string text
    property bool busy: false
    // The icon while not busy: the focus frame in every use.
    property string icon: "center_focus_strong"
    // The pill is never wider; it wraps its text instead.
    property real maxWidth: Infinity

    readonly property real horizontalPadding: 16
    readonly property real verticalPadding: 10
    readonly property real gap: 10
    readonly property real markSize: 16

    implicitWidth: Math.min(pill.maxWidth, label.implicitWidth + pill.markSize + pill.gap + 2 * pill.horizontalPadding)
    implicitHeight: Math.max(label.height, pill.markSize) + 2 * pill.verticalPadding
    width: pill.implicitWidth
    height: pill.implicitHeight
    radius: pill.height / 2
    color: Qt.rgba(0, 0, 0, 0.62)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.12)

    SpinnerArc {
        objectName: "hintSpinner"
        x: pill.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: pill.markSize
        height: pill.markSize
        visible: pill.busy
        color: "white"
        strokeWidth: 2

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: pill.busy && pill.visible
        }
    }

    AppIcon {
        objectName: "hintIcon"
        x: pill.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: !pill.busy
        name: pill.icon
        size: pill.markSize
        color: Qt.rgba(1, 1, 1, 0.9)
    }

    Text {
        id: label

        objectName: "hintText"
        x: pill.horizontalPadding + pill.markSize + pill.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(label.implicitWidth, pill.width - label.x - pill.horizontalPadding))
        text: pill.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.pixelSize: App.appearance.typography.bodyMedium.pixelSize
        font.weight: Font.Medium
    }
}
