import QtQuick
import QtQuick.Controls
import Brindlewick

// A publication on a creator's profile: its photo (the book placeholder without one), a dark
// gradient over the bottom and the title with the recipe count over it.
Rectangle {
    id: card

    // A CommunityListItem.
    required property var item
    property CommunityWidgetServices services: App.communityWidgets

    signal tapped()

    readonly property var view: CommunityCardFormat.texts.cookbookCard(card.item)

    radius: 10
    clip: true
    color: App.appearance.scheme.primaryContainer

    CommunityImage {
        objectName: "creatorCardPhoto"
        anchors.fill: parent
        visible: card.view.imagePath !== ""
        publicationId: card.view.id
        photoPath: card.view.imagePath
        services: card.services
    }

    AppIcon {
        objectName: "creatorCardBook"
        anchors.centerIn: parent
        visible: card.view.imagePath === ""
        name: "menu_book"
        size: 40
        color: Qt.rgba(App.appearance.scheme.onPrimaryContainer.r, App.appearance.scheme.onPrimaryContainer.g, App.appearance.scheme.onPrimaryContainer.b, 0.3)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(80, parent.height)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0.8)
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 2

        Label {
            objectName: "creatorCardTitle"
            width: parent.width
            text: card.view.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Bold
            color: "white"
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.4)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            objectName: "creatorCardRecipes"
            text: CommunityCardFormat.texts.creatorRecipes(card.view.recipeCount)
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }
}
