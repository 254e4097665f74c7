pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The three theme modes side by side on a raised card, each as wide as the others: an icon over its
// label, the current one filled with the primary container colour. A tap hands the mode on, also when
// it is the current one.
Rectangle {
    id: selector

    // AppearanceModel.modes: { mode, label, icon, selected }.
    required property var modes
    readonly property Appearance colors: App.appearance

    signal chosen(string mode)

    implicitHeight: options.implicitHeight + 16
    radius: 16
    color: selector.colors.components.card

    BoxShadow {
        z: -1
        radius: selector.radius
        offsetY: 1
        blur: 4
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    RowLayout {
        id: options

        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        // By position, so that a change of mode moves the fill rather than making new options.
        Repeater {
            model: selector.modes.length

            AbstractButton {
                id: option

                required property int index
                readonly property var modelData: selector.modes[option.index]
                readonly property bool current: option.modelData.selected
                readonly property color ink: option.current ? selector.colors.scheme.onPrimaryContainer : selector.colors.scheme.onSurfaceVariant

                objectName: "themeMode_" + option.modelData.mode
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 64
                hoverEnabled: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: option.modelData.label
                Accessible.checked: option.current
                onClicked: selector.chosen(option.modelData.mode)

                background: Rectangle {
                    radius: 12
                    color: option.current ? selector.colors.scheme.primaryContainer : (option.hovered ? selector.colors.hoverFill : "transparent")

                    Behavior on color {
                        ColorAnimation {
                            duration: 200
                        }
                    }
                }
                contentItem: Column {
                    spacing: 4
                    topPadding: 8

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: option.modelData.icon
                        size: 24
                        color: option.ink

                        Behavior on color {
                            ColorAnimation {
                                duration: 200
                            }
                        }
                    }
                    Text {
                        objectName: "themeModeLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: option.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: option.ink
                        font.pixelSize: 12
                        font.weight: option.current ? Font.Bold : Font.Normal

                        Behavior on color {
                            ColorAnimation {
                                duration: 200
                            }
                        }
                    }
                }
            }
        }
    }
}
