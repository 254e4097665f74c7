import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// A section's title on the desktop home: the title (19, semibold) in the free width and, when the
// section has an action, a compact text button with its label ("See all" without one); 32 above, 12 below.
Item {
    id: title

    required property string text
    // Whether the action button shows.
    property bool hasAction: false
    property string actionLabel: L10n.seeAll

    readonly property Appearance colors: App.appearance

    signal actionTriggered

    implicitHeight: 32 + Math.max(label.implicitHeight, title.hasAction ? action.implicitHeight : 0) + 12

    Text {
        id: label

        objectName: "sectionTitleText"
        anchors.left: parent.left
        anchors.right: title.hasAction ? action.left : parent.right
        anchors.rightMargin: title.hasAction ? 8 : 0
        anchors.verticalCenter: action.verticalCenter
        text: title.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: title.colors.text
        font.weight: Font.DemiBold
        font.pointSize: TextSizes.points(19 * title.colors.textScale)
    }
    Button {
        id: action

        objectName: "sectionTitleAction"
        visible: title.hasAction
        anchors.right: parent.right
        y: 32 + (Math.max(label.implicitHeight, action.implicitHeight) - action.implicitHeight) / 2
        flat: true
        topInset: 0
        bottomInset: 0
        leftPadding: 8
        rightPadding: 8
        implicitHeight: 32
        text: title.actionLabel
        Material.foreground: title.colors.primary
        font.pointSize: TextSizes.points(13 * title.colors.textScale)
        onClicked: title.actionTriggered()
    }
}
