import QtQuick
import Brindlewick

// The detail pane before anything is chosen: an open book in a circle, "Choose a recipe" and the hint
// under it, centred on the background.
Rectangle {
    id: placeholder

    readonly property Appearance colors: App.appearance

    color: placeholder.colors.background

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, Math.max(hint.implicitWidth, title.implicitWidth))

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 44
            color: placeholder.colors.surface
            border.width: 1
            border.color: placeholder.colors.hairline

            AppIcon {
                anchors.centerIn: parent
                name: "menu_book"
                size: 40
                color: placeholder.colors.primary
            }
        }

        Item {
            width: 1
            height: 20
        }

        Text {
            id: title

            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.detailChooseRecipe
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: placeholder.colors.text
            font.family: placeholder.colors.headlineFamily
            font.pointSize: TextSizes.points(22 * placeholder.colors.textScale)
            font.weight: Font.DemiBold
        }

        Item {
            width: 1
            height: 6
        }

        Text {
            id: hint

            objectName: "placeholderHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.detailChooseRecipeHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: placeholder.colors.textMuted
            font.pointSize: TextSizes.points(14 * placeholder.colors.textScale)
            font.letterSpacing: 0.25
        }
    }
}
