import QtQuick
import Brindlewick

// The book's cover from its web address, or a book drawn in its place when there is none or it cannot
// be shown.
Rectangle {
    id: cover

    // A web address; empty for none.
    required property string address
    readonly property Appearance colors: App.appearance

    implicitWidth: 96
    implicitHeight: 136
    width: implicitWidth
    height: implicitHeight
    radius: 8
    color: Qt.alpha(cover.colors.primary, 0.10)
    border.width: 1
    border.color: cover.colors.hairline
    clip: true

    AppIcon {
        objectName: "coverPlaceholder"
        anchors.centerIn: parent
        visible: cover.address === "" || picture.failed || picture.status !== Image.Ready
        name: "menu_book"
        size: 40
        color: cover.colors.primary
    }
    FileImage {
        id: picture

        objectName: "bookCover"
        anchors.fill: parent
        anchors.margins: 1
        visible: cover.address !== "" && !picture.failed
        reference: cover.address
        cacheHeight: 408
        showsErrorView: false
    }
}
