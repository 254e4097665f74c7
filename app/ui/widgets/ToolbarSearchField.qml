import QtQuick
import Brindlewick

// The compact search field of desktop toolbars: 34 high and as wide as it is laid out (fill the space
// with Layout.fillWidth). See SearchFieldBase for what it reports. With autoFocus it takes the
// keyboard focus when it appears.
SearchFieldBase {
    id: search

    property bool autoFocus: false

    implicitWidth: 240
    implicitHeight: 34
    textSize: 13.5
    iconSize: 17
    iconBox: 32
    clearIconSize: 16
    clearBox: 28
    contentPadding: 8
    radius: 8

    Component.onCompleted: {
        if (search.autoFocus)
            search.forceActiveFocus();
    }
}
