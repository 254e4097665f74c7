import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A dense check row: the box first, then its label in small body text; a tap anywhere toggles it. The
// box has no third state.
AbstractButton {
    id: row

    required property string label
    property bool value: false
    // The box's colour while checked.
    property color checkedColor: App.appearance.primary

    readonly property Appearance colors: App.appearance

    signal toggled(bool value)

    checkable: false
    hoverEnabled: true
    topPadding: 2
    bottomPadding: 2
    Accessible.role: Accessible.CheckBox
    Accessible.name: row.label
    Accessible.checked: row.value
    onClicked: row.toggled(!row.value)

    background: Rectangle {
        radius: 6
        color: row.hovered ? row.colors.hoverFill : "transparent"
    }

    contentItem: RowLayout {
        spacing: 8

        CheckBox {
            objectName: "checkBox"
            padding: 0
            checked: row.value
            tristate: false
            Material.accent: row.checkedColor
            // The box shows the row's value, not where the click left it.
            onClicked: {
                const wanted = checked;
                checked = Qt.binding(() => row.value);
                row.toggled(wanted);
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: row.colors.text
            font.pointSize: TextSizes.points(13 * row.colors.textScale)
        }
    }
}
