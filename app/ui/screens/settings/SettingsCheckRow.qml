import QtQuick
import QtQuick.Controls
import Brindlewick

// A dense row with a checkbox before its label and no inner spacing, two states only: a tap anywhere
// on it emits toggled with the new state. The export options sheet lists its data kinds with it.
AbstractButton {
    id: row

    required property string label
    required property bool ticked
    readonly property Appearance colors: App.appearance

    signal toggled(bool ticked)

    implicitWidth: box.implicitWidth + text.implicitWidth
    implicitHeight: Math.max(40, text.implicitHeight)
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: row.label
    Accessible.checked: row.ticked
    onClicked: row.toggled(!row.ticked)

    contentItem: content

    Item {
        id: content

        CheckBox {
            id: box

            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            // The box shows the given state and tells its taps as the row does.
            checkable: false
            checked: row.ticked
            focusPolicy: Qt.NoFocus
            onClicked: row.toggled(!row.ticked)
        }
        Text {
            id: text

            anchors.left: box.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.colors.text
            font.pointSize: TextSizes.points(14 * row.colors.textScale)
        }
    }
}
