import QtQuick
import QtQuick.Controls.Material

// The root of the user interface.
ApplicationWindow {
    id: root

    width: 1280
    height: 840
    minimumWidth: 940
    minimumHeight: 640
    visible: true
    title: "Brindlewick"
}
