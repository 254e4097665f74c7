import QtQuick
import Brindlewick

// One step: its number badge, which ticks it (a check when ticked), the text, struck through and
// dimmed when ticked, and the step's photo under it, which opens full screen unless it is a server
// photo.
Item {
    id: step

    // The row's roles; the photo is empty for none.
    property string rowId
    property bool ticked: false
    property int number: 0
    property string text
    property string photo
    property bool photoIsServer: false
    // The rounded square of a wide window, else a circle with the number in Fraunces.
    property bool wide: false

    readonly property Appearance colors: App.appearance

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

            TickMark {
                id: badge

                objectName: "stepBadge"
                width: step.wide ? 28 : 30
                height: badge.width
                radius: step.wide ? 8 : width / 2
                color: step.ticked ? step.colors.primary : (step.wide ? step.colors.scheme.tertiary : step.colors.scheme.surfaceContainerHigh)
                checked: step.ticked
                name: String(step.number)
                onToggled: step.tickToggled(step.rowId)

                AppIcon {
                    anchors.centerIn: parent
                    visible: step.ticked
                    name: step.ticked ? "check" : ""
                    size: 18
                    color: step.colors.onPrimary
                }
                Text {
                    objectName: "stepNumber"
                    anchors.centerIn: parent
                    visible: !step.ticked
                    text: String(step.number)
                    textFormat: Text.PlainText
                    font.family: step.wide ? step.colors.typography.labelLarge.family : "Fraunces"
                    font.pixelSize: step.wide ? 14 : 15
                    font.weight: Font.Bold
                    color: step.wide ? step.colors.scheme.onTertiary : step.colors.text
                }
            }
            HoverSelectableText {
                objectName: "stepText"
                width: content.width - badge.width - 10
                topPadding: 4
                text: step.text
                color: step.ticked ? step.colors.textMuted : step.colors.text
                opacity: step.ticked ? 0.7 : 1
                font.strikeout: step.ticked
                font.pixelSize: 15
            }
        }
        // Most steps have no photo: a loader keeps a long recipe's first frame from building two
        // picture items per step.
        Loader {
            id: photoLoader

            objectName: "stepPhoto"
            active: step.photo !== ""
            visible: active
            x: 40
            width: content.width - 40
            height: active ? 180 : 0

            sourceComponent: StepPhoto {}
        }
        Binding {
            target: photoLoader.item
            property: "photo"
            value: step.photo
        }
        Binding {
            target: photoLoader.item
            property: "server"
            value: step.photoIsServer
        }
    }
}
