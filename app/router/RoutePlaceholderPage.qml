pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Stands in for a screen that is not built yet: names the screen, its route and the location, and
// lists the arguments the screen will receive. A location that matches no route shows only itself.
Page {
    id: page

    required property string screen
    required property string routeName
    required property string location
    required property var routeArguments
    required property var argumentLines

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 8

        Label {
            Layout.fillWidth: true
            visible: page.screen !== ""
            text: page.screen
            textFormat: Text.PlainText
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            visible: page.routeName !== ""
            text: page.routeName
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: page.location
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
        }
        Repeater {
            model: page.argumentLines

            Label {
                required property string modelData

                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
