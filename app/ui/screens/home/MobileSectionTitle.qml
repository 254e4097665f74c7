import QtQuick
import Brindlewick

// The title of a narrow home's section: the title, larger and semibold on one line, taking the free
// width, and the section's compact button ("See all" unless another label is given).
Item {
    id: title

    required property string text
    property string actionLabel: L10n.seeAll
    property real sideInset: 16

    readonly property Appearance colors: App.appearance

    signal actionTriggered

    implicitHeight: 24 + 40 + 4

    Text {
        objectName: "sectionTitleText"
        x: title.sideInset
        anchors.verticalCenter: action.verticalCenter
        width: Math.max(0, action.x - 8 - x)
        text: title.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: title.colors.text
        font.pointSize: TextSizes.points(18 * title.colors.textScale)
        font.weight: Font.DemiBold
    }

    MobilePanelAction {
        id: action

        objectName: "sectionTitleAction"
        x: title.width - title.sideInset + 12 - width
        y: 24
        text: title.actionLabel
        onClicked: title.actionTriggered()
    }
}
