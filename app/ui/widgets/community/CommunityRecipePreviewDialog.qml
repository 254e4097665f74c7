pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A community recipe at a glance, from its publication's page: the photo (or the two buttons in a row
// of their own), the title, the quick facts, the description, the first ingredients and the step count.
// At most 500 wide and 70 % of the window high; the body below the photo scrolls. Both ways to the full
// recipe close the dialog first and then ask the host for it (openFullRequested), which opens it at
// once, the recipe being complete. Every text from the backend is plain text.
Dialog {
    id: dialog

    // A CommunityRecipe.
    required property var recipe
    property string publicationId
    // The recipe's place in its publication, for the location of a recipe without id.
    property int position: 0
    // Whether the publication is a single recipe: the host's to know, for the page it opens.
    property bool singleRecipe: false
    property CommunityWidgetServices services: App.communityWidgets

    signal openFullRequested()

    readonly property var view: CommunityPreviewFormat.texts.recipePreview(dialog.recipe)
    readonly property Appearance colors: App.appearance
    readonly property bool hasPhoto: dialog.view.imagePath !== ""

    function openFull() {
        dialog.close();
        dialog.openFullRequested();
    }

    objectName: "communityRecipePreviewDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(CommunityPreviewFormat.dialogMaxWidth, parent ? parent.width - 32 : CommunityPreviewFormat.dialogMaxWidth)
    height: Math.min(implicitHeight, parent ? CommunityPreviewFormat.dialogMaxHeight(parent.height) : implicitHeight)
    modal: true
    padding: 0
    topPadding: 0
    bottomPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 16
        color: dialog.colors.scheme.surfaceContainerLow
        clip: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The photo with the two buttons over its top edge on a darkening gradient.
        Item {
            objectName: "previewPhoto"
            visible: dialog.hasPhoto
            Layout.fillWidth: true
            Layout.preferredHeight: dialog.hasPhoto ? 180 : 0
            clip: true

            // Its top corners follow the dialog's.
            CommunityMedia {
                anchors.fill: parent
                publicationId: dialog.publicationId
                photoPath: dialog.view.imagePath
                aspectRatio: width / 180
                radius: 16
                topCornersOnly: true
                darkening: false
                decodeWidth: 1000
                services: dialog.services
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 56
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0.55)
                    }
                    GradientStop {
                        position: 1
                        color: "transparent"
                    }
                }
            }
            ToolButton {
                objectName: "previewClose"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 4
                Accessible.name: L10n.closeTooltip
                onClicked: dialog.close()
                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: "white"
                }
            }
            ToolButton {
                id: openFullOnPhoto

                objectName: "previewOpenFull"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                Accessible.name: L10n.communityViewFullRecipe
                onClicked: dialog.openFull()

                AppToolTip {
                    text: L10n.communityViewFullRecipe
                    delay: 500
                    visible: openFullOnPhoto.hovered
                }
                contentItem: AppIcon {
                    name: "open_in_full"
                    size: 22
                    color: "white"
                }
            }
        }

        // Without a photo the same buttons stand in a row.
        RowLayout {
            objectName: "previewButtonRow"
            visible: !dialog.hasPhoto
            Layout.fillWidth: true
            Layout.margins: 4

            ToolButton {
                objectName: "previewClose"
                Accessible.name: L10n.closeTooltip
                onClicked: dialog.close()
                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: dialog.colors.text
                }
            }
            Item {
                Layout.fillWidth: true
            }
            ToolButton {
                id: openFullInRow

                objectName: "previewOpenFull"
                Accessible.name: L10n.communityViewFullRecipe
                onClicked: dialog.openFull()

                AppToolTip {
                    text: L10n.communityViewFullRecipe
                    delay: 500
                    visible: openFullInRow.hovered
                }
                contentItem: AppIcon {
                    name: "open_in_full"
                    size: 22
                    color: dialog.colors.text
                }
            }
        }

        Flickable {
            id: body

            objectName: "previewBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: bodyColumn.implicitHeight
            implicitHeight: bodyColumn.implicitHeight
            contentWidth: body.width
            contentHeight: bodyColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: bodyColumn

                x: 20
                width: body.width - 40
                spacing: 10

                Item {
                    Layout.preferredHeight: 6
                }
                Label {
                    objectName: "previewTitle"
                    Layout.fillWidth: true
                    text: dialog.view.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: dialog.colors.text
                    font.family: dialog.colors.typography.titleLarge.family
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }

                // The quick facts; nothing at all when none applies.
                Flow {
                    objectName: "previewQuickStats"
                    visible: dialog.view.facts.length > 0 || dialog.view.rating > 0
                    Layout.fillWidth: true
                    spacing: 14

                    Repeater {
                        model: dialog.view.facts

                        Row {
                            id: fact

                            required property var modelData

                            objectName: "previewFact"
                            spacing: 4

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: fact.modelData.icon
                                size: 16
                                color: dialog.colors.primary
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: fact.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: dialog.colors.scheme.outline
                            }
                        }
                    }
                    // The mini rating: star n filled and amber at a rating of at least n.
                    Row {
                        objectName: "previewMiniRating"
                        visible: dialog.view.rating > 0
                        height: 18

                        Repeater {
                            model: 5

                            AppIcon {
                                required property int index

                                objectName: index < dialog.view.rating ? "miniStarFilled" : "miniStarEmpty"
                                anchors.verticalCenter: parent.verticalCenter
                                name: index < dialog.view.rating ? "star" : "star_border"
                                size: 16
                                color: index < dialog.view.rating ? "#FFB300" : dialog.colors.scheme.outline
                            }
                        }
                    }
                }

                Label {
                    objectName: "previewDescription"
                    visible: dialog.view.description !== ""
                    Layout.fillWidth: true
                    text: dialog.view.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    color: dialog.colors.textSecondary
                    font.pixelSize: 14
                }

                // The first ingredients, up to and including the fifth that is not a heading.
                ColumnLayout {
                    objectName: "previewIngredients"
                    visible: dialog.view.ingredientsHeading !== ""
                    Layout.fillWidth: true
                    spacing: 4

                    Label {
                        objectName: "previewIngredientsHeading"
                        text: dialog.view.ingredientsHeading
                        textFormat: Text.PlainText
                        color: dialog.colors.text
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Repeater {
                        model: dialog.view.ingredients

                        RowLayout {
                            id: row

                            required property var modelData

                            objectName: row.modelData.heading ? "previewIngredientHeading" : "previewIngredient"
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                visible: !row.modelData.heading
                                Layout.alignment: Qt.AlignTop
                                text: "\u2022  "
                                textFormat: Text.PlainText
                                color: dialog.colors.primary
                                font.pixelSize: 14
                            }
                            Label {
                                objectName: "previewIngredientText"
                                Layout.fillWidth: true
                                text: row.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: row.modelData.heading ? dialog.colors.primary : dialog.colors.text
                                font.pixelSize: 14
                                font.weight: row.modelData.heading ? Font.Bold : Font.Normal
                            }
                        }
                    }
                    Label {
                        objectName: "previewMoreIngredients"
                        visible: dialog.view.moreIngredients !== ""
                        text: dialog.view.moreIngredients
                        textFormat: Text.PlainText
                        font.italic: true
                        font.pixelSize: 13
                        color: dialog.colors.scheme.outline
                    }
                }

                Label {
                    objectName: "previewSteps"
                    visible: dialog.view.steps !== ""
                    text: dialog.view.steps
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: dialog.colors.text
                }

                Button {
                    objectName: "previewViewFullRecipe"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    flat: true
                    text: L10n.communityViewFullRecipe
                    onClicked: dialog.openFull()
                    contentItem: Item {
                        implicitHeight: children[0].implicitHeight

                        Row {
                            anchors.centerIn: parent
                            spacing: 8

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "open_in_full"
                                size: 18
                                color: dialog.colors.primary
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.communityViewFullRecipe
                                textFormat: Text.PlainText
                                color: dialog.colors.primary
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 44
                        radius: 22
                        color: "transparent"
                        border.width: 1
                        border.color: dialog.colors.scheme.outline
                    }
                }
                Item {
                    Layout.preferredHeight: 14
                }
            }
        }
    }
}
