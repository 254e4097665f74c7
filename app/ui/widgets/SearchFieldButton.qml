import QtQuick
import QtQuick.Controls
import Brindlewick

// A button shaped like a search field that opens the search screen on top of the current one, so that
// going back returns here.
AbstractButton {
    id: button

    // The router the search screen is pushed on.
    property AppRouter router: App.router
    readonly property Appearance colors: App.appearance

    implicitHeight: 46
    implicitWidth: 14 + 21 + 10 + hint.implicitWidth + 14
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: L10n.searchRecipesHint
    onClicked: button.router.push("/search")

    background: Rectangle {
        radius: 12
        color: Qt.rgba(button.colors.text.r, button.colors.text.g, button.colors.text.b, 0.045)
        border.width: 1
        border.color: button.colors.hairline

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.hovered || button.pressed
            color: button.pressed ? button.colors.hairline : button.colors.hoverFill
        }
    }

    contentItem: content

    Item {
        id: content

        Accessible.ignored: true

        AppIcon {
            id: searchIcon

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "search_rounded"
            size: 21
            color: button.colors.textMuted
        }

        Text {
            id: hint

            x: 14 + 21 + 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - x - 14)
            text: L10n.searchRecipesHint
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: button.colors.textMuted
            font.pointSize: TextSizes.points(15 * button.colors.textScale)
            Accessible.ignored: true
        }
    }
}
