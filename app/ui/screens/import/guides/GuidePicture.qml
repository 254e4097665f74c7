import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A step picture, fitted into a rounded box 180 to 460 high; a picture that is not supplied shows a
// placeholder with its kind, what it should show and its file name. A tap opens it full screen, and
// says whether the picture is there, so that the viewer never tries to load one that is not.
Rectangle {
    id: box

    required property var step
    required property color accent
    // The FAQ's placeholder: the faded phone icon and the description only.
    property bool compact: false

    readonly property Appearance colors: App.appearance
    readonly property string source: box.step.hasAsset ? "qrc:/" + box.step.assetPath : ""
    readonly property bool showsPicture: box.step.assetAvailable === true && picture.status === Image.Ready

    signal opened(string path, bool available)

    implicitHeight: box.showsPicture ? Math.max(180, Math.min(460, picture.implicitHeight * (box.width / Math.max(1, picture.implicitWidth)))) : 180
    radius: 12
    color: box.showsPicture ? "transparent" : Qt.rgba(box.accent.r, box.accent.g, box.accent.b, 0.06)
    border.color: box.showsPicture ? "transparent" : Qt.rgba(box.accent.r, box.accent.g, box.accent.b, 0.25)
    clip: true

    Image {
        id: picture

        anchors.fill: parent
        visible: box.showsPicture
        source: box.step.assetAvailable === true ? box.source : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    ColumnLayout {
        objectName: "placeholder"
        visible: !box.showsPicture
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 6

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: box.step.assetKind === "gif" ? "gif_box" : box.step.assetKind === "video" ? "play_circle" : "phone_android"
            size: 32
            color: Qt.rgba(box.accent.r, box.accent.g, box.accent.b, 0.6)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            visible: !box.compact
            text: box.step.assetKind === "gif" ? L10n.importGuideGifNeeded : box.step.assetKind === "video" ? L10n.importGuideVideoNeeded : L10n.importGuideScreenshotNeeded
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 13
            color: box.colors.textSecondary
        }
        Label {
            objectName: "placeholderDescription"
            Layout.fillWidth: true
            text: box.step.assetDescription
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 12
            color: box.colors.textMuted
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            visible: !box.compact
            implicitWidth: fileLabel.implicitWidth + 12
            implicitHeight: fileLabel.implicitHeight + 4
            radius: 4
            color: Qt.rgba(box.colors.text.r, box.colors.text.g, box.colors.text.b, 0.06)

            Label {
                id: fileLabel

                anchors.centerIn: parent
                text: box.step.assetFileName
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                color: box.colors.textSecondary
            }
        }
    }

    TapHandler {
        onTapped: box.opened(box.source, box.step.assetAvailable === true)
    }
}
