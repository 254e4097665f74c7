import QtQuick
import QtQuick.Controls
import Brindlewick

// The heart beside the recipe's title: filled in the danger colour for a favourite, outlined
// otherwise; a press toggles it.
Item {
    id: button

    property bool favorite: false

    readonly property Appearance colors: App.appearance

    signal toggled

    implicitWidth: 40
    implicitHeight: 40

    AbstractButton {
        id: control

        objectName: "favoriteButton"
        anchors.fill: parent
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.bulkFavorite
        AppToolTip {
            objectName: "toolTip"
            text: L10n.bulkFavorite
            delay: 500
            visible: control.hovered
        }
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(button.colors.text.r, button.colors.text.g, button.colors.text.b, control.pressed ? 0.12 : control.hovered ? 0.06 : 0)
        }
        contentItem: Item {
            AppIcon {
                objectName: "favoriteIcon"
                anchors.centerIn: parent
                name: button.favorite ? "favorite" : "favorite_border"
                size: 24
                color: button.favorite ? button.colors.danger : button.colors.textSecondary
            }
        }
        onClicked: button.toggled()
    }
}
