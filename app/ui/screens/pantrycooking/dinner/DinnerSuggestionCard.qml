import QtQuick
import QtQuick.Layouts
import Brindlewick

// One dinner suggestion: the recipe's picture (4:3, cropped) over a 78 px band with the title (at most
// two lines in a 36 px box) and the reason chip at its foot. While the pointer is over it, it rises 2 px
// and its border takes the text colour at 14 %. A tap calls tap with the row when one is given, else
// opens the recipe.
Clickable {
    id: card

    // A dinnerCardRow.
    required property var row
    // A function of the row; null: the card opens its recipe.
    property var tap: null
    property AppRouter router: App.router
    // The colour behind the card, which rounds the picture's corners.
    property color backdrop: App.appearance.background

    readonly property Appearance colors: App.appearance
    readonly property real lift: card.highlighted ? 2 : 0

    semanticLabel: card.row.title
    implicitHeight: DinnerStrip.cardHeight(card.width)
    onClicked: {
        if (card.tap) {
            card.tap(card.row); // qmllint disable
        } else {
            card.router.push(card.row.location);
        }
    }

    // A child of the card rather than its content item, so that it can be named.
    Rectangle {
        objectName: "dinnerCardFrame"
        width: card.width
        height: card.height
        y: -card.lift
        radius: 12
        color: card.colors.scheme.surfaceContainerLow
        border.width: 1
        border.color: card.highlighted ? Qt.rgba(card.colors.text.r, card.colors.text.g, card.colors.text.b, 0.14) : card.colors.hairline
        clip: true

        Behavior on y {
            NumberAnimation {
                duration: 120
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 120
            }
        }

        Rectangle {
            id: picture

            objectName: "dinnerCardPicture"
            x: 1
            y: 1
            width: parent.width - 2
            height: width * 3 / 4
            color: card.colors.surfaceHigh

            RecipeImage {
                anchors.fill: parent
                reference: card.row.imagePath
                recipeId: card.row.recipeId
                title: card.row.title
                courseId: card.row.courseId
                categoryId: card.row.categoryId
                cacheHeight: 240
            }
            CornerMask {
                radius: 11
                color: card.backdrop
                roundBottom: false
            }
        }
        ColumnLayout {
            x: 10
            y: picture.y + picture.height + 6
            width: parent.width - 20
            height: 78 - 12
            spacing: 0

            Text {
                objectName: "dinnerCardTitle"
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                text: card.row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignTop
                color: card.colors.text
                font.weight: Font.DemiBold
                font.pointSize: TextSizes.points(12 * card.colors.textScale)
                lineHeight: 0.95
            }
            Item {
                Layout.fillHeight: true
            }
            DinnerReasonChip {
                objectName: "dinnerReasonChip"
                Layout.maximumWidth: parent.width
                text: card.row.reasonText
                icon: card.row.reasonIcon
                tone: card.row.reasonTone
            }
        }
    }
}
