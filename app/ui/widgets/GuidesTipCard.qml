import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A small card for new users that points to the illustrated guides: a book, "New here?", a line and
// "See the guides", with a close button. Once closed or followed it never shows again; while hidden it
// takes no space at all. The home screen places it among its sections with its own insets.
Item {
    id: card

    // Where the dismissal is kept; null, as a store that cannot be obtained, keeps the card hidden.
    property GuidesTipStore store: App.guidesTip
    property AppRouter router: App.router
    // The outer insets the home screen gives.
    property real leftInset: 16
    property real rightInset: 16
    property real topInset: 12
    property real bottomInset: 0

    readonly property bool shown: tipState.shown
    readonly property Appearance colors: App.appearance

    objectName: "guidesTipCard"
    visible: tipState.shown
    implicitWidth: tipState.shown ? surface.implicitWidth + card.leftInset + card.rightInset : 0
    implicitHeight: tipState.shown ? surface.implicitHeight + card.topInset + card.bottomInset : 0

    GuidesTipCardState {
        id: tipState

        store: card.store
    }

    Rectangle {
        id: surface

        x: card.leftInset
        y: card.topInset
        width: card.width - card.leftInset - card.rightInset
        height: card.height - card.topInset - card.bottomInset
        implicitWidth: row.implicitWidth + 24
        implicitHeight: row.implicitHeight + 20
        radius: 14
        color: card.colors.selectedFill

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 6
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: "menu_book"
                size: 24
                color: card.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: L10n.guidesTipTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: 15
                    color: card.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: L10n.guidesTipBody
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: card.colors.textSecondary
                }
                Button {
                    objectName: "guidesTipOpen"
                    Layout.leftMargin: -8
                    flat: true
                    topInset: 0
                    bottomInset: 0
                    padding: 8
                    implicitHeight: 32
                    Material.foreground: card.colors.primary
                    text: L10n.guidesTipOpen
                    onClicked: {
                        tipState.dismiss();
                        if (card.router)
                            card.router.push("/faq");
                    }
                }
            }
            ToolbarIconButton {
                objectName: "guidesTipClose"
                Layout.alignment: Qt.AlignTop
                icon: "close"
                tooltip: L10n.closeTooltip
                onClicked: tipState.dismiss()
            }
        }
    }
}
