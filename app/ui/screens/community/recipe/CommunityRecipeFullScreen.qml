pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// One recipe of a community publication in full ("/community/:id/recipe/:recipe" with the complete
// recipe, or shown by its loader): a collapsing photo header with back and save, the title, the
// description, the cooked mark, the facts bar, the publisher's rating, the ingredients and the numbered
// steps (side by side, 2 to 3, from 900 pixels when both have lines), the notes and the source address,
// which is only text. The whole page scrolls; its body is centred at the readable width.
Page {
    id: page

    // What the router view hands every page; the recipe and its publication come from the route.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property CommunityScreens services: App.community
    property CommunityWidgetServices widgetServices: App.communityWidgets
    property var recipe: page.routeArguments ? (page.routeArguments.recipe ?? null) : null
    property string publicationId: page.routeArguments ? (page.routeArguments.id ?? "") : ""

    readonly property CommunityRecipePage content: recipePage
    readonly property Appearance colors: App.appearance
    readonly property real windowWidth: page.Responsive.width
    readonly property bool sideBySide: recipePage.sideBySide
    readonly property real expandedHeight: 280
    readonly property real collapsedHeight: 56
    readonly property Flickable scroller: flick
    readonly property real bodyWidth: {
        const cap = page.Responsive.maxContentWidth;
        const room = flick.width - 32;
        return typeof cap === "number" ? Math.min(room, cap - 32) : room;
    }

    readonly property CommunitySaveChooserSheet saveChooser: chooser

    // The save action: the chooser of the cookbooks the recipe may be saved to, which saves with its
    // banners.
    function save() {
        if (recipePage.valid)
            chooser.openFor(page.recipe, page.publicationId, recipePage.title);
    }

    objectName: "communityRecipeFullScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CommunitySaveChooserSheet {
        id: chooser

        services: page.services
    }

    CommunityRecipePage {
        id: recipePage

        services: page.services
        recipe: page.recipe
        windowWidth: page.windowWidth
    }

    // Names the text of the rows' paragraphs safely: the ingredient's name, then its notes smaller
    // and in italics.
    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    component SectionHeader: Row {
        id: sectionHeader

        required property string icon
        required property string text

        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: sectionHeader.icon
            size: 22
            color: page.colors.primary
        }
        Label {
            objectName: "sectionHeaderText"
            anchors.verticalCenter: parent.verticalCenter
            text: sectionHeader.text
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: page.colors.text
        }
    }

    Flickable {
        id: flick

        objectName: "communityRecipeScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.y + body.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body

            objectName: "communityRecipeBody"
            x: (flick.width - width) / 2
            y: page.expandedHeight + 20
            width: Math.max(0, page.bodyWidth)
            spacing: 16

            Label {
                objectName: "recipeTitle"
                width: parent.width
                text: recipePage.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: page.colors.typography.headlineSmall.family
                font.pixelSize: 26
                font.weight: Font.Bold
                color: page.colors.text
            }
            Label {
                objectName: "recipeDescription"
                width: parent.width
                visible: recipePage.description !== ""
                text: recipePage.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: page.colors.typography.bodyLarge
                color: page.colors.textSecondary
            }
            // Only a recipe with an id has the mark; it reads its state once it has one.
            CookedToggle {
                objectName: "cookedToggle"
                visible: recipePage.hasId
                services: page.services
                recipeId: recipePage.recipeId
                initialCount: recipePage.cookCount
            }
            // The facts bar: the items spread evenly in one row on a tinted panel; none, no bar.
            Rectangle {
                id: statsBar

                objectName: "statsBar"
                width: parent.width
                visible: recipePage.stats.length > 0
                height: statsBar.visible ? 76 : 0
                radius: 12
                color: Qt.rgba(page.colors.primary.r, page.colors.primary.g, page.colors.primary.b, 0.08)

                Row {
                    anchors.fill: parent

                    Repeater {
                        objectName: "statItems"
                        model: recipePage.stats

                        Column {
                            id: statItem

                            required property var modelData

                            objectName: "statItem"
                            width: statsBar.width / Math.max(1, recipePage.stats.length)
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2

                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: statItem.modelData.icon
                                size: 20
                                color: page.colors.primary
                            }
                            Label {
                                objectName: "statValue"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: statItem.modelData.value
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.weight: Font.Bold
                                color: page.colors.text
                            }
                            Label {
                                objectName: "statLabel"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: statItem.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: page.colors.scheme.outline
                            }
                        }
                    }
                }
            }
            Row {
                objectName: "ratingRow"
                visible: recipePage.rating > 0
                spacing: 8

                StarRating {
                    objectName: "ratingStars"
                    anchors.verticalCenter: parent.verticalCenter
                    rating: recipePage.rating
                }
                Label {
                    objectName: "ratingText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: recipePage.ratingText
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: page.colors.text
                }
            }
            // Ingredients and steps: side by side (2 to 3) or stacked.
            Item {
                id: sections

                readonly property real gap: 24
                readonly property real ingredientsWidth: page.sideBySide ? (sections.width - sections.gap) * 0.4 : sections.width
                readonly property real stepsWidth: page.sideBySide ? (sections.width - sections.gap) * 0.6 : sections.width

                objectName: "recipeSections"
                width: parent.width
                height: page.sideBySide ? Math.max(ingredientsSection.height, stepsSection.height) : (ingredientsSection.visible ? ingredientsSection.height : 0) + (ingredientsSection.visible && stepsSection.visible ? sections.gap : 0) + (stepsSection.visible ? stepsSection.height : 0)

                Column {
                    id: ingredientsSection

                    objectName: "ingredientsSection"
                    width: sections.ingredientsWidth
                    visible: recipePage.hasIngredients
                    spacing: 10

                    SectionHeader {
                        objectName: "ingredientsHeader"
                        icon: "shopping_basket"
                        text: recipePage.ingredientHeading
                    }
                    Repeater {
                        objectName: "ingredientRows"
                        model: recipePage.ingredients

                        Item {
                            id: ingredientRow

                            required property var modelData

                            objectName: ingredientRow.modelData.heading ? "ingredientHeading" : "ingredientRow"
                            width: ingredientsSection.width
                            height: ingredientRow.modelData.heading ? headingText.implicitHeight + 6 : Math.max(28, lineText.implicitHeight)

                            Label {
                                id: headingText

                                anchors.bottom: parent.bottom
                                visible: ingredientRow.modelData.heading
                                width: parent.width
                                text: ingredientRow.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 15
                                font.weight: Font.Bold
                                color: page.colors.primary
                            }
                            Label {
                                id: emojiText

                                objectName: "ingredientEmoji"
                                visible: !ingredientRow.modelData.heading
                                width: 28
                                text: ingredientRow.modelData.emoji
                                textFormat: Text.PlainText
                                font.pixelSize: 18
                            }
                            TextMetrics {
                                id: amountMetrics

                                font: amountText.font
                                text: ingredientRow.modelData.amount
                            }
                            Label {
                                id: amountText

                                objectName: "ingredientAmount"
                                x: 32
                                visible: !ingredientRow.modelData.heading && ingredientRow.modelData.amount !== ""
                                width: amountText.visible ? Math.min(amountMetrics.advanceWidth + 2, parent.width * 0.35) : 0
                                text: ingredientRow.modelData.amount
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.weight: Font.DemiBold
                                color: page.colors.text
                            }
                            Label {
                                id: lineText

                                objectName: "ingredientText"
                                x: amountText.visible ? amountText.x + amountText.width + 8 : 32
                                width: parent.width - lineText.x
                                visible: !ingredientRow.modelData.heading
                                textFormat: Text.StyledText
                                wrapMode: Text.Wrap
                                color: page.colors.text
                                text: page.escaped(ingredientRow.modelData.name) + (ingredientRow.modelData.notes !== "" ? "&nbsp;&nbsp;<i><font color=\"" + page.colors.scheme.outline + "\"><small>(" + page.escaped(ingredientRow.modelData.notes) + ")</small></font></i>" : "")
                            }
                        }
                    }
                }

                Column {
                    id: stepsSection

                    objectName: "stepsSection"
                    x: page.sideBySide ? sections.ingredientsWidth + sections.gap : 0
                    y: page.sideBySide || !ingredientsSection.visible ? 0 : ingredientsSection.height + sections.gap
                    width: sections.stepsWidth
                    visible: recipePage.hasSteps
                    spacing: 12

                    SectionHeader {
                        objectName: "stepsHeader"
                        icon: "format_list_numbered"
                        text: recipePage.stepHeading
                    }
                    Repeater {
                        objectName: "stepRows"
                        model: recipePage.steps

                        Item {
                            id: stepRow

                            required property var modelData

                            objectName: stepRow.modelData.heading ? "stepHeading" : "stepCard"
                            width: stepsSection.width
                            height: stepRow.modelData.heading ? stepHeadingText.implicitHeight + 6 : Math.max(32, stepColumn.height)

                            Label {
                                id: stepHeadingText

                                anchors.bottom: parent.bottom
                                visible: stepRow.modelData.heading
                                width: parent.width
                                text: stepRow.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 15
                                font.weight: Font.Bold
                                color: page.colors.primary
                            }
                            Rectangle {
                                visible: !stepRow.modelData.heading
                                width: 28
                                height: 28
                                radius: 14
                                color: page.colors.primary

                                Label {
                                    objectName: "stepNumber"
                                    anchors.centerIn: parent
                                    text: String(stepRow.modelData.number)
                                    textFormat: Text.PlainText
                                    font.weight: Font.Bold
                                    color: page.colors.onPrimary
                                }
                            }
                            Column {
                                id: stepColumn

                                x: 40
                                width: parent.width - 40
                                visible: !stepRow.modelData.heading
                                spacing: 6

                                Label {
                                    objectName: "stepInstruction"
                                    width: parent.width
                                    text: stepRow.modelData.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: page.colors.text
                                }
                                Row {
                                    visible: stepRow.modelData.duration !== ""
                                    spacing: 4

                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "timer"
                                        size: 14
                                        color: page.colors.scheme.outline
                                    }
                                    Label {
                                        objectName: "stepDuration"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: stepRow.modelData.duration
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: page.colors.scheme.outline
                                    }
                                }
                                // The step photo in a frame with rounded corners, as the cards have.
                                CommunityMedia {
                                    objectName: "stepPhoto"
                                    visible: stepRow.modelData.imagePath !== ""
                                    width: parent.width
                                    height: 160
                                    aspectRatio: width / 160
                                    radius: 12
                                    darkening: false
                                    publicationId: page.publicationId
                                    photoPath: stepRow.modelData.imagePath
                                    decodeWidth: 1000
                                    services: page.widgetServices
                                }
                            }
                        }
                    }
                }
            }
            Column {
                objectName: "notesSection"
                width: parent.width
                visible: recipePage.notes !== ""
                spacing: 10

                SectionHeader {
                    icon: "edit_note"
                    text: L10n.printLabelNotes
                }
                Rectangle {
                    width: parent.width
                    height: notesText.implicitHeight + 32
                    radius: 12
                    color: Qt.rgba(page.colors.primary.r, page.colors.primary.g, page.colors.primary.b, 0.06)

                    Label {
                        id: notesText

                        objectName: "notesText"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        text: recipePage.notes
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: page.colors.text
                    }
                }
            }
            // The address is shown, never opened: it comes from whoever published the recipe.
            Row {
                objectName: "sourceRow"
                width: parent.width
                visible: recipePage.sourceUrl !== ""
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "link"
                    size: 18
                    color: page.colors.scheme.outline
                }
                Label {
                    objectName: "sourceText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 26
                    text: recipePage.sourceUrl
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: page.colors.textSecondary
                }
            }
        }
    }

    // The collapsing header: 280 high, pinned at the toolbar's height, its photo sliding up slower than
    // the page.
    Item {
        id: header

        readonly property var placement: RecipeHeaderMetrics.heroBackground(true, page.expandedHeight, page.collapsedHeight, header.height)

        objectName: "communityRecipeHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(page.collapsedHeight, page.expandedHeight - flick.contentY)
        clip: true

        // The page's colour under the photo while it loads: the body scrolled up under the header stays
        // out of sight.
        Rectangle {
            anchors.fill: parent
            color: page.colors.background
        }
        Item {
            objectName: "heroBackground"
            width: header.width
            y: header.placement.y
            height: header.placement.height

            CommunityImage {
                objectName: "heroPhoto"
                anchors.fill: parent
                visible: recipePage.imagePath !== ""
                publicationId: page.publicationId
                photoPath: recipePage.imagePath
                services: page.widgetServices
                cacheHeight: Math.trunc(560 * Screen.devicePixelRatio)
            }
            Image {
                objectName: "heroPlaceholder"
                anchors.fill: parent
                visible: recipePage.imagePath === ""
                source: "qrc:/assets/images/recipe_placeholder_normal.png"
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(0, 0, 0, 0.5)
                    }
                    GradientStop {
                        position: 0.45
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(0, 0, 0, 0.5)
                    }
                }
            }
        }
        HeroDiscButton {
            objectName: "communityRecipeBack"
            x: 8
            y: 8
            glyph: "arrow_back"
            tooltip: L10n.backButtonTooltip
            onClicked: recipePage.leave()
        }
        HeroDiscButton {
            objectName: "communityRecipeSave"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            glyph: "download"
            tooltip: L10n.shortcutSaveRecipe
            onClicked: page.save()
        }
    }
}
