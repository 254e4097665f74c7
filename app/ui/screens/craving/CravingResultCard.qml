pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A result card of the craving wizard: the head (84 px picture, a community recipe's globe badge, the
// title, the meta line, the course and category chips, a chevron) opens and closes it; the open content
// (a 180 px picture, the text, the ingredient and step previews and the open button) unfolds under it.
// Every text is the result's own, shown as plain text.
Rectangle {
    id: card

    required property cravingCard card

    signal toggle
    signal openRecipe

    readonly property Appearance colors: App.appearance
    readonly property color faintOutline: Qt.rgba(card.colors.scheme.outline.r, card.colors.scheme.outline.g, card.colors.scheme.outline.b, 0.25)

    implicitHeight: column.implicitHeight
    radius: 16
    color: card.colors.scheme.surfaceContainerLow
    border.width: 1
    border.color: card.card.open ? Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.5) : card.faintOutline
    Behavior on border.color {
        ColorAnimation {
            duration: 200
        }
    }

    BoxShadow {
        z: -1
        anchors.fill: parent
        radius: card.radius
        offsetY: 2
        blur: 10
        color: Qt.rgba(0, 0, 0, 0.12)
        opacity: card.card.open ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: 200
            }
        }
    }

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        // The head, with its tap area over the content, which takes no taps of its own.
        Item {
            Layout.fillWidth: true
            implicitHeight: headRow.implicitHeight + 24

            RowLayout {
                id: headRow

                anchors.fill: parent
                anchors.margins: 12
                spacing: 12

                Item {
                    objectName: "cravingThumbnail"
                    Layout.preferredWidth: 84
                    Layout.preferredHeight: 84
                    Layout.alignment: Qt.AlignTop

                    CommunityImage {
                        anchors.fill: parent
                        visible: card.card.community
                        publicationId: card.card.publicationId
                        photoPath: card.card.imagePath
                    }
                    RecipeImage {
                        anchors.fill: parent
                        visible: !card.card.community
                        reference: card.card.imagePath
                        recipeId: card.card.id
                        title: card.card.storedTitle
                        courseId: card.card.courseId
                        categoryId: card.card.categoryId
                        cacheHeight: 320
                    }
                    CornerMask {
                        radius: 12
                        color: card.color
                    }
                    Rectangle {
                        objectName: "cravingGlobeBadge"
                        visible: card.card.community
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 4
                        width: 22
                        height: 22
                        radius: 11
                        color: Qt.rgba(0, 0, 0, 0.65)

                        AppIcon {
                            anchors.centerIn: parent
                            name: "public"
                            size: 14
                            color: card.colors.primary
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4

                    Text {
                        objectName: "cravingCardTitle"
                        Layout.fillWidth: true
                        text: card.card.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(16 * card.colors.textScale)
                        font.weight: Font.Bold
                        color: card.colors.scheme.onSurface

                    }
                    RowLayout {
                        objectName: "cravingCardMeta"
                        visible: card.card.minutes !== "" || card.card.servings !== ""
                        spacing: 4

                        AppIcon {
                            visible: card.card.minutes !== ""
                            name: "schedule"
                            size: 14
                            color: card.colors.scheme.outline
                        }
                        Text {
                            visible: card.card.minutes !== ""
                            text: card.card.minutes
                            textFormat: Text.PlainText
                            font.pixelSize: Math.round(12 * card.colors.textScale)
                            color: card.colors.scheme.outline
                        }
                        Text {
                            visible: card.card.minutes !== "" && card.card.servings !== ""
                            text: "·"
                            textFormat: Text.PlainText
                            font.pixelSize: Math.round(12 * card.colors.textScale)
                            color: card.colors.scheme.outline
                        }
                        AppIcon {
                            visible: card.card.servings !== ""
                            name: "people"
                            size: 14
                            color: card.colors.scheme.outline
                        }
                        Text {
                            Layout.maximumWidth: 160
                            visible: card.card.servings !== ""
                            text: card.card.servings
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Math.round(12 * card.colors.textScale)
                            color: card.colors.scheme.outline
                        }
                    }
                    Flow {
                        objectName: "cravingCardChips"
                        Layout.fillWidth: true
                        visible: card.card.courseChip !== "" || card.card.categoryChip !== ""
                        spacing: 6

                        Repeater {
                            model: [card.card.courseChip, card.card.categoryChip]

                            Rectangle {
                                id: chip

                                required property string modelData

                                visible: chip.modelData !== ""
                                width: chipText.implicitWidth + 14
                                height: chipText.implicitHeight + 6
                                radius: 8
                                color: card.colors.scheme.surfaceContainerHigh

                                Text {
                                    id: chipText

                                    anchors.centerIn: parent
                                    text: chip.modelData
                                    textFormat: Text.PlainText
                                    font.pixelSize: Math.round(11 * card.colors.textScale)
                                    color: card.colors.scheme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
                AppIcon {
                    Layout.alignment: Qt.AlignVCenter
                    name: "expand_more"
                    size: 24
                    color: card.colors.scheme.outline
                    rotation: card.card.open ? 180 : 0
                    Behavior on rotation {
                        NumberAnimation {
                            duration: 200
                        }
                    }
                }
            }
            Clickable {
                id: headTap

                objectName: "cravingCardHead"
                anchors.fill: parent
                semanticLabel: card.card.title
                onClicked: card.toggle()

                // The title as stored, while the pointer is over the head.
                HoverToolTip {
                    text: card.card.storedTitle
                    delay: 500
                    wanted: headTap.hovered
                }
            }
        }

        ColumnLayout {
            id: expanded

            objectName: "cravingCardContent"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: card.card.open ? 12 : 0
            Layout.preferredHeight: card.card.open ? implicitHeight : 0
            visible: opacity > 0
            opacity: card.card.open ? 1 : 0
            clip: true
            spacing: 10
            Behavior on opacity {
                NumberAnimation {
                    duration: 250
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 180

                CommunityImage {
                    anchors.fill: parent
                    visible: card.card.community
                    publicationId: card.card.publicationId
                    photoPath: card.card.imagePath
                    cacheHeight: 360
                }
                RecipeImage {
                    anchors.fill: parent
                    visible: !card.card.community
                    reference: card.card.imagePath
                    recipeId: card.card.id
                    title: card.card.storedTitle
                    courseId: card.card.courseId
                    categoryId: card.card.categoryId
                    cacheHeight: 240
                }
                CornerMask {
                    radius: 12
                    color: card.color
                }
            }
            Text {
                objectName: "cravingCardText"
                Layout.fillWidth: true
                visible: card.card.text !== ""
                text: card.card.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font.pixelSize: Math.round(14 * card.colors.textScale)
                color: card.colors.scheme.onSurfaceVariant
            }
            CravingPreviewHeading {
                visible: card.card.ingredients.length > 0
                icon: "restaurant_menu"
                label: L10n.cravingIngredients
                count: card.card.ingredientCount
            }
            Repeater {
                model: card.card.ingredients

                RowLayout {
                    id: line

                    required property string modelData

                    Layout.fillWidth: true
                    spacing: 8

                    Rectangle {
                        width: 6
                        height: 6
                        radius: 3
                        color: card.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: line.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(13 * card.colors.textScale)
                        color: card.colors.scheme.onSurface
                    }
                }
            }
            CravingMoreLine {
                objectName: "cravingMoreIngredients"
                text: card.card.moreIngredients
            }
            CravingPreviewHeading {
                visible: card.card.steps.length > 0
                icon: "format_list_numbered"
                label: L10n.tabInstructions
                count: card.card.stepCount
            }
            Repeater {
                model: card.card.steps

                RowLayout {
                    id: step

                    required property string modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: 8

                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        width: 20
                        height: 20
                        radius: 10
                        color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.15)

                        Text {
                            anchors.centerIn: parent
                            text: step.index + 1
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: card.colors.primary
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: step.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(13 * card.colors.textScale)
                        color: card.colors.scheme.onSurface
                    }
                }
            }
            CravingMoreLine {
                objectName: "cravingMoreSteps"
                text: card.card.moreSteps
            }
            Button {
                objectName: "cravingOpenRecipe"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                enabled: card.card.canOpen
                highlighted: true
                text: card.card.openLabel
                Material.accent: card.colors.primary
                onClicked: card.openRecipe()

                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    AppIcon {
                        name: card.card.community ? "visibility" : "restaurant"
                        size: 18
                        color: "black"
                    }
                    Text {
                        text: card.card.openLabel
                        textFormat: Text.PlainText
                        font.pixelSize: Math.round(15 * card.colors.textScale)
                        font.weight: Font.DemiBold
                        color: "black"
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // A preview's heading: a small icon, the label and the count in small outline text.
    component CravingPreviewHeading: RowLayout {
        id: heading

        required property string icon
        required property string label
        required property string count

        Layout.fillWidth: true
        spacing: 6

        AppIcon {
            name: heading.icon
            size: 16
            color: card.colors.primary
        }
        Text {
            text: heading.label
            textFormat: Text.PlainText
            font.pixelSize: Math.round(14 * card.colors.textScale)
            font.weight: Font.DemiBold
            color: card.colors.scheme.onSurface
        }
        Text {
            Layout.fillWidth: true
            text: heading.count
            textFormat: Text.PlainText
            font.pixelSize: Math.round(12 * card.colors.textScale)
            color: card.colors.scheme.outline
        }
    }

    // "+ 5 more" under a preview; nothing when everything shows.
    component CravingMoreLine: Text {
        Layout.fillWidth: true
        visible: text !== ""
        textFormat: Text.PlainText
        font.pixelSize: Math.round(12 * card.colors.textScale)
        font.weight: Font.DemiBold
        color: card.colors.primary
    }
}
