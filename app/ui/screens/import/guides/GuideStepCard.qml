import QtQuick
import QtQuick.Layouts
import Brindlewick

// One step of a guide: its icon in a circle of the guide's colour with a line down to the next step,
// the title, the description, the picture (or its placeholder) and the tip.
Item {
    id: card

    required property var step
    required property color accent
    required property bool last
    // Called with the picture's path when the picture is tapped.
    property var openPicture: null
    property bool compactPicture: false

    readonly property Appearance colors: App.appearance

    implicitHeight: body.implicitHeight + (card.last ? 0 : 20)

    Rectangle {
        id: circle

        width: 36
        height: 36
        radius: 18
        color: card.accent

        AppIcon {
            anchors.centerIn: parent
            name: card.step.icon
            size: 18
            color: "white"
        }
    }

    Rectangle {
        objectName: "stepLine"
        visible: !card.last
        x: circle.width / 2 - 1
        y: circle.height + 4
        width: 2
        height: card.height - circle.height - 8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.5) }
            GradientStop { position: 1; color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.05) }
        }
    }

    ColumnLayout {
        id: body

        anchors.left: circle.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        spacing: 6

        SelectableText {
            Layout.fillWidth: true
            text: card.step.title
            font.bold: true
            font.pixelSize: 15
            color: card.colors.text
        }
        SelectableText {
            Layout.fillWidth: true
            text: card.step.description
            font.pixelSize: 14
            color: card.colors.textSecondary
        }
        GuidePicture {
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: card.step.hasAsset
            step: card.step
            accent: card.accent
            compact: card.compactPicture
            onOpened: (path, available) => {
                const open = card.openPicture;
                if (typeof open === "function")
                    open(path, available);
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: card.step.tip.length > 0
            implicitHeight: tipRow.implicitHeight + 20
            radius: 10
            color: "#FFF8E1"
            border.color: "#FFE082"

            RowLayout {
                id: tipRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "lightbulb"
                    size: 18
                    color: "#F9A825"
                }
                SelectableText {
                    Layout.fillWidth: true
                    text: card.step.tip
                    font.pixelSize: 13
                    color: "#5D4037"
                }
            }
        }
    }
}
