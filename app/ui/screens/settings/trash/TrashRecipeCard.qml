import QtQuick
import QtQuick.Layouts
import Brindlewick

// One recipe of the trash: in select mode a check mark and the selection's tint; the 64 × 64
// thumbnail (the photo decoded 128 high, else the cutlery icon); the title struck through, the
// deletion date and the days-left badge; outside select mode the restore button. The whole card takes
// taps and long presses.
Rectangle {
    id: card

    required property string recipeId
    required property string title
    required property string photo
    required property string deletedText
    required property string daysLeftText
    required property bool warning
    required property bool selected
    required property bool selectMode

    readonly property Appearance colors: App.appearance

    signal tapped
    signal longPressed
    signal restoreClicked

    objectName: "trashCard_" + card.recipeId
    implicitHeight: 88
    radius: 12
    color: card.selected ? Qt.alpha(card.colors.scheme.primaryContainer, 0.3) : card.colors.scheme.surfaceContainerLow
    border.width: 1
    border.color: card.colors.scheme.outlineVariant

    MouseArea {
        objectName: "trashCardArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
        onPressAndHold: card.longPressed()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        AppIcon {
            objectName: "trashCheck"
            visible: card.selectMode
            name: card.selected ? "check_circle" : "radio_button_unchecked"
            size: 24
            color: card.selected ? card.colors.primary : card.colors.scheme.outline
        }

        Rectangle {
            objectName: "trashThumbnail"
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            radius: 8
            clip: true
            color: card.colors.scheme.surfaceContainerHighest

            AppIcon {
                anchors.centerIn: parent
                visible: card.photo.length === 0 || photoView.failed
                name: "restaurant"
                size: 28
                color: card.colors.scheme.outline
            }
            FileImage {
                id: photoView

                objectName: "trashPhoto"
                anchors.fill: parent
                visible: card.photo.length > 0
                reference: card.photo
                cacheHeight: 128
                showsErrorView: false
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "trashTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.strikeout: true
                font.weight: Font.DemiBold
                font.pointSize: TextSizes.points(15 * card.colors.textScale)
                color: card.colors.scheme.outline
            }
            Text {
                objectName: "trashDeletedDate"
                Layout.fillWidth: true
                text: card.deletedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: TextSizes.points(12 * card.colors.textScale)
                color: card.colors.textSecondary
            }
            Rectangle {
                objectName: "trashDaysLeft"
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 4
                radius: 4
                color: card.warning ? Qt.alpha(card.colors.scheme.error, 0.14) : card.colors.scheme.surfaceContainerHighest

                Text {
                    id: badgeText

                    anchors.centerIn: parent
                    text: card.daysLeftText
                    textFormat: Text.PlainText
                    font.pointSize: TextSizes.points(11 * card.colors.textScale)
                    font.weight: Font.DemiBold
                    color: card.warning ? card.colors.scheme.error : card.colors.scheme.outline
                }
            }
        }

        ToolbarIconButton {
            objectName: "trashRestore"
            visible: !card.selectMode
            icon: "restore"
            tooltip: L10n.actionRestore
            boxSize: 40
            iconSize: 22
            onClicked: card.restoreClicked()
        }
    }
}
