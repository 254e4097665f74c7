import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// Pull to refresh around a scrollable, its only child: pulling the list down past its top by a quarter
// of its height and letting go runs the refresh (the screen's refresh function when given, which may
// return a promise, then a cloud sync when an account is signed in, or else a short pause), while a
// spinning indicator stays 40 below the top edge until every step has ended.
Item {
    id: indicator

    // The list that is pulled.
    default property Flickable flickable
    // The list fills the indicator; off, it stays where its owner laid it out (a grid's own view), and
    // the indicator only lies over it.
    property bool wraps: true
    // The screen's own refresh; may return a promise, which is waited for.
    property var refresh: null
    readonly property bool refreshing: runner.refreshing

    // Starts a refresh as a completed pull does.
    function startRefresh() {
        runner.refresh(indicator.refresh);
    }

    implicitWidth: indicator.flickable ? indicator.flickable.implicitWidth : 0
    implicitHeight: indicator.flickable ? indicator.flickable.implicitHeight : 0

    onFlickableChanged: {
        if (indicator.flickable && indicator.wraps) {
            indicator.flickable.parent = indicator;
            indicator.flickable.anchors.fill = indicator;
        }
    }

    RefreshRunner {
        id: runner

        service: App.pullToRefresh
    }

    QtObject {
        id: _private

        // How far the list is pulled down past its top.
        readonly property real pull: indicator.flickable ? Math.max(0, -indicator.flickable.verticalOvershoot) : 0
        readonly property real armingPull: indicator.height * 0.25
        property bool armed: false
    }

    Connections {
        target: indicator.flickable

        function onVerticalOvershootChanged() {
            if (indicator.flickable.dragging && !runner.refreshing)
                _private.armed = _private.pull >= _private.armingPull;
        }
        function onDraggingChanged() {
            if (!indicator.flickable.dragging && _private.armed) {
                _private.armed = false;
                indicator.startRefresh();
            }
        }
    }

    Rectangle {
        id: spinner

        objectName: "refreshSpinner"
        readonly property real settled: 40
        readonly property bool shown: runner.refreshing || (_private.pull > 0 && indicator.flickable && indicator.flickable.dragging)

        anchors.horizontalCenter: parent.horizontalCenter
        y: runner.refreshing ? spinner.settled : Math.min(spinner.settled, _private.pull - spinner.height)
        width: 40
        height: 40
        radius: 20
        z: 1
        visible: spinner.shown || spinner.scale > 0.01
        scale: spinner.shown ? 1 : 0
        color: App.appearance.scheme.surfaceContainerHigh

        Behavior on scale  {
            NumberAnimation {
                duration: 200
            }
        }

        BoxShadow {
            z: -1
            radius: 20
            offsetY: 1
            blur: 4
            color: Qt.rgba(0, 0, 0, 0.2)
        }

        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            padding: 0
            running: runner.refreshing
            opacity: runner.refreshing ? 1 : Math.min(1, _private.pull / _private.armingPull)
            Material.accent: App.appearance.primary
        }
    }
}
