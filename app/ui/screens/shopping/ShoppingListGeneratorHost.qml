pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Where the shopping list generator shows: the loading overlay while its recipes are resolved, then
// the generator over the whole window until it closes.
Item {
    id: host

    required property ShoppingListGeneratorLauncher launcher
    readonly property Appearance colors: App.appearance

    visible: host.launcher.loading || host.launcher.generator !== null

    Rectangle {
        objectName: "generatorLoading"
        anchors.fill: parent
        visible: host.launcher.loading
        color: Qt.rgba(0, 0, 0, 0.26)

        // Nothing below reacts while it shows.
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: 88
            height: 88
            radius: 16
            color: host.colors.surface

            BusyIndicator {
                anchors.centerIn: parent
                running: host.launcher.loading
            }
        }
    }

    Repeater {
        // One screen for the open generator, none otherwise.
        model: host.launcher.generator !== null ? [host.launcher.generator] : []

        delegate: ShoppingListGeneratorScreen {
            id: shown

            required property ShoppingListGeneratorViewModel modelData

            width: host.width
            height: host.height
            generator: shown.modelData
        }
    }
}
