import QtQuick
import QtQuick.Controls
import Brindlewick

// The message at the bottom of a screen, with at most one action: it shows for 4 s unless shown again,
// and the action hides it at once. The app's banners (App.snackbar) sit at the top of the window; this
// one belongs to its screen and goes with it.
Rectangle {
    id: bar

    property string text
    property string actionLabel
    property int duration: 4000
    readonly property bool shown: timer.running

    // The action was taken.
    signal acted

    // A message without an action passes an empty label.
    function show(text: string, actionLabel: string) {
        bar.text = text;
        bar.actionLabel = actionLabel;
        timer.restart();
    }
    function hide() {
        timer.stop();
    }

    visible: bar.shown
    height: 48
    radius: 4
    color: App.appearance.scheme.inverseSurface

    Timer {
        id: timer

        interval: bar.duration
    }

    Text {
        objectName: "snackbarText"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: action.visible ? action.left : parent.right
        anchors.rightMargin: action.visible ? 8 : 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: App.appearance.scheme.onInverseSurface
        font.pointSize: TextSizes.points(14 * App.appearance.textScale)
    }

    Button {
        id: action

        objectName: "snackbarAction"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.actionLabel.length > 0
        flat: true
        text: bar.actionLabel
        onClicked: {
            timer.stop();
            bar.acted();
        }

        contentItem: Text {
            text: action.text
            textFormat: Text.PlainText
            color: App.appearance.scheme.inversePrimary
            font.pointSize: TextSizes.points(14 * App.appearance.textScale)
            font.weight: Font.DemiBold
        }
    }
}
