import QtQuick
import QtQuick.Controls
import Brindlewick

// One step: its number badge, which ticks it (a check when ticked), the text, struck through and
// dimmed when ticked, and the step's photo under it, which opens full screen unless it is a server
// photo.
Item {
    id: step

    // The row's roles: rowId, ticked, number, text, photo, photoIsServer.
    property var modelData: ({})
    property int index: 0
    // The rounded square of a wide window, else a circle with the number in Fraunces.
    property bool wide: false

    // The roles, or none while the row goes.
    readonly property var row: step.modelData ? step.modelData : ({})
    readonly property Appearance colors: App.appearance
    readonly property bool ticked: step.row.ticked === true
    readonly property string photo: step.row.photo ?? ""

    signal tickToggled(string rowId)

    implicitHeight: content.implicitHeight

    Column {
        id: content

        width: step.width
        topPadding: 8
        bottomPadding: 8
        spacing: 10

        Row {
            width: content.width
            spacing: 10

            AbstractButton {
                id: badge

                objectName: "stepBadge"
                width: step.wide ? 28 : 30
                height: badge.width
                Accessible.role: Accessible.CheckBox
                Accessible.checked: step.ticked
                Accessible.name: String(step.row.number ?? "")
                onClicked: step.tickToggled(step.row.rowId)
                background: Rectangle {
                    radius: step.wide ? 8 : width / 2
                    color: step.ticked ? (step.wide ? step.colors.primary : step.colors.primary) : (step.wide ? step.colors.scheme.tertiary : step.colors.scheme.surfaceContainerHigh)

                    Behavior on color {
                        ColorAnimation {
                            duration: 120
                        }
                    }
                }
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        visible: step.ticked
                        name: "check"
                        size: 18
                        color: step.colors.onPrimary
                    }
                    Text {
                        objectName: "stepNumber"
                        anchors.centerIn: parent
                        visible: !step.ticked
                        text: String(step.row.number ?? "")
                        textFormat: Text.PlainText
                        font.family: step.wide ? step.colors.typography.labelLarge.family : "Fraunces"
                        font.pixelSize: step.wide ? 14 : 15
                        font.weight: Font.Bold
                        color: step.wide ? step.colors.scheme.onTertiary : step.colors.text
                    }
                }
            }
            SelectableText {
                objectName: "stepText"
                width: content.width - badge.width - 10
                topPadding: 4
                text: step.row.text ?? ""
                color: step.ticked ? step.colors.textMuted : step.colors.text
                opacity: step.ticked ? 0.7 : 1
                font.strikeout: step.ticked
                font.pixelSize: 15
            }
        }
        Item {
            objectName: "stepPhoto"
            visible: step.photo !== ""
            x: 40
            width: content.width - 40
            height: step.photo !== "" ? 180 : 0

            RecipeImage {
                id: serverPhoto

                anchors.fill: parent
                visible: step.row.photoIsServer === true
                reference: step.row.photoIsServer === true ? step.photo : ""
                cacheHeight: 600
            }
            RoundedPicture {
                id: filePhoto

                objectName: "stepFilePhoto"
                anchors.fill: parent
                visible: step.row.photoIsServer !== true
                source: step.row.photoIsServer !== true && step.photo !== "" ? PhotoFiles.imageUrl(step.photo) : ""
                radius: 12

                TapHandler {
                    onTapped: ImageViewers.showFullScreenImage(step, "step_image_" + step.photo, PhotoFiles.imageUrl(step.photo))
                }
            }
        }
    }
}
