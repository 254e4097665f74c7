pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The details tab's content: the photo box, the title and description, the course and categories, the
// rating, servings and times, the source, the notes and the nutrition section. Every field writes the
// editor's record.
ColumnLayout {
    id: tab

    required property RecipeEditor editor

    readonly property Appearance colors: App.appearance

    // The photo box asks for a photo.
    signal photoRequested

    spacing: 16

    // The photo box: the picture, or an invitation to add one.
    Rectangle {
        objectName: "photoBox"
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        radius: 16
        color: tab.colors.surfaceHigh
        border.color: Qt.alpha(tab.colors.border, 0.3)
        clip: true

        TapHandler {
            onTapped: tab.photoRequested()
        }
        Image {
            objectName: "photoPicture"
            anchors.fill: parent
            anchors.margins: 1
            visible: tab.editor.photoSource.length > 0
            source: tab.editor.photoSource.length === 0 ? "" : (tab.editor.photoSource.startsWith("qrc:") || tab.editor.photoSource.startsWith("http") ? tab.editor.photoSource : "file:" + tab.editor.photoSource)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.height: 400
        }
        Rectangle {
            objectName: "defaultBadge"
            visible: tab.editor.photoIsDefault
            x: 8
            y: 8
            width: badgeText.implicitWidth + 16
            height: badgeText.implicitHeight + 8
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.54)

            Label {
                id: badgeText

                anchors.centerIn: parent
                text: L10n.photoDefaultBadge
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        Row {
            visible: tab.editor.hasPhoto
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 8

            RoundButton {
                objectName: "photoEditButton"
                width: 36
                height: 36
                padding: 0
                Material.background: Qt.rgba(0, 0, 0, 0.54)
                Accessible.name: L10n.chooseFromGallery
                onClicked: tab.photoRequested()

                AppIcon {
                    anchors.centerIn: parent
                    name: "edit"
                    size: 20
                    color: "white"
                }
            }
            RoundButton {
                objectName: "photoRemoveButton"
                width: 36
                height: 36
                padding: 0
                Material.background: Qt.rgba(0, 0, 0, 0.54)
                Accessible.name: L10n.removeImage
                onClicked: tab.editor.choosePhoto("")

                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 20
                    color: "white"
                }
            }
        }
        ColumnLayout {
            objectName: "addPhotoInvitation"
            anchors.centerIn: parent
            visible: !tab.editor.hasPhoto
            spacing: 8

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 32
                color: Qt.alpha(tab.colors.primary, 0.1)

                AppIcon {
                    anchors.centerIn: parent
                    name: "add_a_photo"
                    size: 32
                    color: tab.colors.primary
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.addPhoto
                font.weight: Font.DemiBold
                color: tab.colors.primary
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.tapToSelectPhoto
                font.pixelSize: 12
                color: tab.colors.textMuted
            }
        }
    }

    Label {
        text: L10n.communityEditTitle
        font.pixelSize: 12
        color: tab.colors.textSecondary
    }
    TextField {
        objectName: "titleField"
        Layout.fillWidth: true
        text: tab.editor.title
        placeholderText: L10n.hintTitleExample
        onTextEdited: tab.editor.title = text
    }

    Label {
        text: L10n.cookbookDescriptionLabel
        font.pixelSize: 12
        color: tab.colors.textSecondary
    }
    TextArea {
        objectName: "descriptionField"
        Layout.fillWidth: true
        Layout.maximumHeight: 2 * 24 + 24
        text: tab.editor.description
        placeholderText: L10n.hintDescription
        wrapMode: TextEdit.Wrap
        onTextChanged: {
            if (text !== tab.editor.description)
                tab.editor.description = text;
        }
    }

    CoursePicker {
        Layout.fillWidth: true
        database: tab.editor.database
        courseId: tab.editor.courseIdText
        cookbookId: App.shell.selectedCookbookId
        onChanged: id => tab.editor.courseIdText = id
    }
    CategoryPicker {
        Layout.fillWidth: true
        database: tab.editor.database
        categoryIds: tab.editor.categoryIdsText
        cookbookId: App.shell.selectedCookbookId
        onChanged: ids => tab.editor.categoryIdsText = ids
    }
    TagPicker {
        Layout.fillWidth: true
        database: tab.editor.database
        selectedTagIds: tab.editor.tagIds
        onChanged: ids => tab.editor.tagIds = ids
    }

    ColumnLayout {
        spacing: 4

        Label {
            text: L10n.rating
            font.pixelSize: 12
            color: tab.colors.textMuted
        }
        Row {
            spacing: 4

            Repeater {
                model: 5

                AppIcon {
                    id: star

                    required property int index

                    objectName: "star" + (star.index + 1)
                    name: tab.editor.rating >= star.index + 1 ? "star" : "star_border"
                    size: 36
                    color: tab.editor.rating >= star.index + 1 ? Material.color(Material.Amber) : tab.colors.textMuted

                    TapHandler {
                        onTapped: tab.editor.tapStar(star.index + 1)
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 0

            Label {
                text: L10n.recipeFieldServings
                font.pixelSize: 12
                color: tab.colors.textSecondary
            }
            TextField {
                objectName: "servingsField"
                Layout.fillWidth: true
                text: tab.editor.servings
                placeholderText: L10n.hintServingsExample
                onTextEdited: tab.editor.servings = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 0

            Label {
                text: L10n.prepMin
                font.pixelSize: 12
                color: tab.colors.textSecondary
            }
            TextField {
                objectName: "prepField"
                Layout.fillWidth: true
                text: tab.editor.prepTime
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: tab.editor.prepTime = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 0

            Label {
                text: L10n.cookMin
                font.pixelSize: 12
                color: tab.colors.textSecondary
            }
            TextField {
                objectName: "cookField"
                Layout.fillWidth: true
                text: tab.editor.cookTime
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: tab.editor.cookTime = text
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        AppIcon {
            name: "link"
            size: 20
            color: tab.colors.textMuted
        }
        TextField {
            objectName: "sourceField"
            Layout.fillWidth: true
            text: tab.editor.sourceUrl
            placeholderText: L10n.recipeFieldSource + "  ·  https://..."
            inputMethodHints: Qt.ImhUrlCharactersOnly
            onTextEdited: tab.editor.sourceUrl = text
        }
    }

    Label {
        text: L10n.printLabelNotes
        font.bold: true
        font.pixelSize: 16
        color: tab.colors.text
    }
    TextArea {
        objectName: "notesField"
        Layout.fillWidth: true
        Layout.minimumHeight: 3 * 22 + 24
        Layout.maximumHeight: 5 * 22 + 24
        text: tab.editor.notes
        placeholderText: L10n.hintNotes
        wrapMode: TextEdit.Wrap
        onTextChanged: {
            if (text !== tab.editor.notes)
                tab.editor.notes = text;
        }
    }

    // The section shows while there is nutrition to see or a calculation to start.
    Label {
        objectName: "nutritionHeading"
        visible: tab.editor.hasNutrition || tab.editor.canCalculateNutrition
        text: L10n.nutritionTitle
        font.bold: true
        font.pixelSize: 16
        color: tab.colors.text
    }

    // Without nutrition: the card that starts the calculation, where one is built.
    Clickable {
        objectName: "calculateNutritionCard"
        Layout.fillWidth: true
        visible: !tab.editor.hasNutrition && tab.editor.canCalculateNutrition
        enabled: !tab.editor.calculatingNutrition
        implicitHeight: 72
        onClicked: tab.editor.calculateNutrition()

        background: Rectangle {
            radius: 16
            color: Qt.alpha(tab.colors.primary, 0.1)
            border.color: Qt.alpha(tab.colors.primary, 0.3)
        }
        contentItem: RowLayout {
            spacing: 12

            Rectangle {
                Layout.leftMargin: 12
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 10
                color: Qt.alpha(tab.colors.primary, 0.2)

                AppIcon {
                    anchors.centerIn: parent
                    visible: !tab.editor.calculatingNutrition
                    name: "calculate"
                    size: 24
                    color: tab.colors.primary
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: tab.editor.calculatingNutrition
                    running: visible
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    text: L10n.nutritionCalculate
                    font.bold: true
                    color: tab.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: L10n.nutritionMatchingIngredients
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: tab.colors.textMuted
                }
            }
            AppIcon {
                Layout.rightMargin: 12
                name: "chevron_right"
                size: 22
                color: tab.colors.textMuted
            }
        }
    }

    // With nutrition: the calories and the three macronutrients.
    Rectangle {
        objectName: "nutritionCard"
        Layout.fillWidth: true
        visible: tab.editor.hasNutrition
        implicitHeight: nutritionColumn.implicitHeight + 24
        radius: 16
        color: Qt.alpha(tab.colors.surfaceHigh, 0.5)
        border.color: Qt.alpha(tab.colors.border, 0.1)

        ColumnLayout {
            id: nutritionColumn

            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                AppIcon {
                    name: "local_fire_department"
                    size: 22
                    color: tab.colors.primary
                }
                Label {
                    objectName: "caloriesLabel"
                    Layout.fillWidth: true
                    text: tab.editor.caloriesText
                    font.bold: true
                    font.pixelSize: 20
                    color: tab.colors.text
                }
                ToolbarIconButton {
                    objectName: "recalculateNutritionButton"
                    visible: tab.editor.canCalculateNutrition
                    icon: "refresh"
                    tooltip: L10n.nutritionRecalculate
                    enabled: !tab.editor.calculatingNutrition
                    onClicked: tab.editor.calculateNutrition()
                }
                ToolbarIconButton {
                    objectName: "clearNutritionButton"
                    icon: "close"
                    tooltip: L10n.actionClear
                    onClicked: tab.editor.clearNutrition()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [
                        {
                            "label": L10n.nutrientProtein,
                            "value": tab.editor.proteinText,
                            "tint": "#4CAF50"
                        },
                        {
                            "label": L10n.nutrientCarbs,
                            "value": tab.editor.carbsText,
                            "tint": "#2196F3"
                        },
                        {
                            "label": L10n.nutrientFat,
                            "value": tab.editor.fatText,
                            "tint": "#FF9800"
                        }
                    ]

                    Rectangle {
                        id: chip

                        required property var modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: chipColumn.implicitHeight + 16
                        radius: 8
                        color: Qt.alpha(chip.modelData.tint, 0.1)
                        border.color: Qt.alpha(chip.modelData.tint, 0.3)

                        ColumnLayout {
                            id: chipColumn

                            anchors.centerIn: parent
                            spacing: 2

                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: chip.modelData.value
                                font.bold: true
                                font.pixelSize: 16
                                color: chip.modelData.tint
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: chip.modelData.label
                                font.pixelSize: 11
                                color: tab.colors.textMuted
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        Layout.preferredHeight: 100
    }
}
