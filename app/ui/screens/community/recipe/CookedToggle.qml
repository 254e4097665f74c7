import QtQuick
import QtQuick.Controls
import Brindlewick

// The "I cooked this" chip of a community recipe: a fire icon, "I cooked this" or "Cooked", and the
// number of cooks once there are any. It reads this account's state when it shows and sends a tap at
// once, highlighted in the primary colour while marked.
AbstractButton {
    id: chip

    required property CommunityScreens services
    required property string recipeId
    required property int initialCount

    readonly property CookedToggleModel model: cookedModel
    readonly property Appearance colors: App.appearance
    readonly property color tint: cookedModel.cooked ? chip.colors.primary : chip.colors.scheme.outline

    objectName: "cookedToggle"
    implicitWidth: chip.implicitContentWidth + chip.leftPadding + chip.rightPadding
    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: cookedModel.label + (cookedModel.countText !== "" ? " " + cookedModel.countText : "")
    onClicked: cookedModel.toggle()

    CookedToggleModel {
        id: cookedModel

        services: chip.services
        recipeId: chip.recipeId
        initialCount: chip.initialCount
    }

    Component.onCompleted: cookedModel.start()

    background: Rectangle {
        radius: 18
        color: cookedModel.cooked ? Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, chip.hovered ? 0.18 : 0.12) : (chip.hovered ? chip.colors.scheme.surfaceContainerHigh : chip.colors.surface)
        border.width: 1
        border.color: chip.tint

        Behavior on color {
            ColorAnimation {
                duration: 180
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 180
            }
        }
    }

    contentItem: Row {
        spacing: 6

        AppIcon {
            objectName: "cookedIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: "local_fire_department"
            size: 18
            color: chip.tint
            opacity: cookedModel.cooked ? 1 : 0.8
        }
        Label {
            objectName: "cookedLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: cookedModel.label
            textFormat: Text.PlainText
            font.weight: Font.DemiBold
            color: cookedModel.cooked ? chip.colors.primary : chip.colors.textSecondary
        }
        Label {
            objectName: "cookedCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: cookedModel.countText !== ""
            text: cookedModel.countText
            textFormat: Text.PlainText
            color: cookedModel.cooked ? chip.colors.primary : chip.colors.textSecondary
        }
    }
}
