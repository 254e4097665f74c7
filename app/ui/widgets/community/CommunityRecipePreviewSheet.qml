import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheet's body is a component that the draggable sheet makes in its own place, so its reads of
// this file's ids are unqualified.
// qmllint disable unqualified

// A recipe of the community feed at a glance, shown through Responsive.showAdaptiveSheet: a bottom
// sheet opening at 70 % of the height (dragged between 45 % and 95 %) on narrow windows, a dialog on
// wide ones. The photo, the title with its qualifier, the byline, the facts and the first ingredients
// fading out scroll; below them "View full recipe", "View cookbook" (not for a single recipe) and the
// save button. Leaving for the full recipe or the publication closes the sheet first. The host does the
// saving: saveRequested asks it, saveEnded tells the sheet the outcome; a host that opens the cookbook
// chooser instead closes the sheet. Every text from the backend is plain text.
Item {
    id: sheet

    // A CommunityRecipeFeedItem.
    required property var item
    // Whether the recipe counts as saved when the sheet opens.
    property bool alreadySaved: false
    // Whether "View full recipe" is offered (then the save button is tonal).
    property bool offersFullRecipe: true
    property CommunityWidgetServices services: App.communityWidgets
    // The colour the sheet is drawn on, for the ingredients' fade.
    property color fadeColor: sheet.Sheet.isBottomSheet ? App.appearance.scheme.surfaceContainerLow : App.appearance.components.dialog

    signal fullRecipeRequested()
    signal cookbookRequested()
    signal saveRequested()

    readonly property var view: CommunityPreviewFormat.texts.previewSheet(sheet.item)
    readonly property Appearance colors: App.appearance
    // Not saved, saving, saved: the saved flag is taken once, when the sheet is made.
    property bool saved: false
    property bool saving: false

    // The save button: only when neither saved nor saving.
    function save() {
        if (sheet.saved || sheet.saving)
            return;
        sheet.saving = true;
        sheet.saveRequested();
    }
    // The host's answer to saveRequested.
    function saveEnded(saved) {
        sheet.saving = false;
        if (saved)
            sheet.saved = true;
    }
    function closeThen(request) {
        sheet.Sheet.close();
        request();
    }

    Component.onCompleted: sheet.saved = sheet.alreadySaved

    objectName: "communityRecipePreviewSheet"
    implicitWidth: 520
    implicitHeight: draggable.implicitHeight

    AdaptiveDraggableSheet {
        id: draggable

        anchors.fill: parent
        initialSize: 0.7
        minSize: 0.45
        maxSize: 0.95
        expand: false
        body: Component {
            Flickable {
                id: sheetBody

                objectName: "previewSheetBody"
                implicitWidth: 520
                implicitHeight: bodyColumn.implicitHeight
                contentWidth: sheetBody.width
                contentHeight: bodyColumn.implicitHeight
                clip: true

                ColumnLayout {
                    id: bodyColumn

                    x: 20
                    width: sheetBody.width - 40
                    spacing: 12

                    SheetHandle {
                        Layout.alignment: Qt.AlignHCenter
                        topGap: 8
                        bottomGap: 0
                    }

                    CommunityMedia {
                        objectName: "previewSheetMedia"
                        Layout.fillWidth: true
                        // 16:9, but never so high on a wide bottom sheet that the details start below
                        // its bar.
                        Layout.preferredHeight: Math.min(width * 9 / 16, 240)
                        Layout.topMargin: sheet.Sheet.isBottomSheet ? 0 : 12
                        publicationId: sheet.view.publicationId
                        photoPath: sheet.view.imagePath
                        aspectRatio: 16 / 9
                        darkening: false
                        decodeWidth: 1200
                        services: sheet.services

                        MouseArea {
                            anchors.fill: parent
                            enabled: sheet.offersFullRecipe
                            onClicked: sheet.closeThen(sheet.fullRecipeRequested)
                        }
                    }

                    // The details, one button to the full recipe when there is one.
                    Item {
                        objectName: "previewSheetDetails"
                        Layout.fillWidth: true
                        implicitHeight: details.implicitHeight
                        Accessible.role: Accessible.Button
                        Accessible.description: sheet.offersFullRecipe ? L10n.communityPreviewViewFullRecipe : ""

                        MouseArea {
                            anchors.fill: parent
                            enabled: sheet.offersFullRecipe
                            onClicked: sheet.closeThen(sheet.fullRecipeRequested)
                        }

                        ColumnLayout {
                            id: details

                            width: parent.width
                            spacing: 8

                            Label {
                                objectName: "previewSheetTitle"
                                Layout.fillWidth: true
                                text: sheet.view.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: sheet.colors.text
                                font.pixelSize: 22
                                font.weight: Font.Bold
                            }
                            Label {
                                objectName: "previewSheetQualifier"
                                visible: sheet.view.qualifier !== ""
                                Layout.fillWidth: true
                                text: sheet.view.qualifier
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: sheet.colors.textSecondary
                                font.pixelSize: 14
                            }

                            // The byline; a cookbook's leads to its publication.
                            Item {
                                objectName: "previewSheetByline"
                                Layout.fillWidth: true
                                implicitHeight: bylineRow.implicitHeight

                                MouseArea {
                                    anchors.fill: parent
                                    enabled: sheet.view.opensPublication
                                    onClicked: sheet.closeThen(sheet.cookbookRequested)
                                }
                                RowLayout {
                                    id: bylineRow

                                    width: parent.width
                                    spacing: 8

                                    Rectangle {
                                        Layout.preferredWidth: 18
                                        Layout.preferredHeight: 18
                                        radius: 5
                                        gradient: Gradient {
                                            orientation: Gradient.Horizontal
                                            GradientStop {
                                                position: 0
                                                color: sheet.colors.primary
                                            }
                                            GradientStop {
                                                position: 1
                                                color: sheet.colors.scheme.tertiary
                                            }
                                        }
                                    }
                                    Label {
                                        objectName: "previewSheetBylineTitle"
                                        visible: sheet.view.bylineTitle !== ""
                                        Layout.maximumWidth: bylineRow.width * 0.6
                                        text: sheet.view.bylineTitle
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: sheet.colors.text
                                        font.pixelSize: 13
                                        font.weight: Font.Bold
                                    }
                                    Label {
                                        objectName: "previewSheetBylineAuthor"
                                        Layout.fillWidth: true
                                        text: sheet.view.bylineAuthor
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: sheet.colors.textSecondary
                                        font.pixelSize: 13
                                    }
                                    AppIcon {
                                        objectName: "previewSheetBylineChevron"
                                        visible: sheet.view.opensPublication
                                        name: "chevron_right"
                                        size: 18
                                        color: sheet.colors.textSecondary
                                    }
                                }
                            }

                            MetaLine {
                                objectName: "previewSheetMeta"
                                visible: sheet.view.meta.length > 0
                                Layout.fillWidth: true
                                pieces: sheet.view.meta
                            }

                            FadingIngredientList {
                                objectName: "previewSheetIngredients"
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                                Layout.topMargin: 4
                                rows: sheet.view.fadingRows
                                fadeColor: sheet.fadeColor
                            }
                        }
                    }

                    // Room for the bar laid over the bottom.
                    Item {
                        Layout.preferredHeight: bar.implicitHeight + 8
                    }
                }
            }
        }
    }

    // The bar stays at the sheet's bottom edge while the rest scrolls.
    Rectangle {
        id: bar

        objectName: "previewSheetBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        implicitHeight: barColumn.implicitHeight + 24
        height: bar.implicitHeight
        color: sheet.fadeColor

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: sheet.colors.hairline
        }

        ColumnLayout {
            id: barColumn

            x: 20
            y: 12
            width: parent.width - 40
            spacing: 10

            Button {
                objectName: "previewSheetViewFullRecipe"
                visible: sheet.offersFullRecipe
                Layout.fillWidth: true
                implicitHeight: 48
                onClicked: sheet.closeThen(sheet.fullRecipeRequested)
                contentItem: Item {
                    implicitHeight: children[0].implicitHeight

                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "menu_book"
                            size: 20
                            color: sheet.colors.onPrimary
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.communityPreviewViewFullRecipe
                            textFormat: Text.PlainText
                            color: sheet.colors.onPrimary
                            font.weight: Font.DemiBold
                            font.pixelSize: 15
                        }
                    }
                }
                background: Rectangle {
                    radius: 24
                    color: sheet.colors.primary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Button {
                    objectName: "previewSheetViewCookbook"
                    visible: sheet.view.opensPublication
                    implicitHeight: 48
                    onClicked: sheet.closeThen(sheet.cookbookRequested)
                    contentItem: Label {
                        text: L10n.communityViewCookbook
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: sheet.colors.primary
                        font.weight: Font.DemiBold
                        font.pixelSize: 15
                        leftPadding: 8
                        rightPadding: 8
                    }
                    background: Rectangle {
                        radius: 24
                        color: "transparent"
                        border.width: 1
                        border.color: sheet.colors.scheme.outline
                    }
                }
                SaveButton {
                    visible: !sheet.saved
                    Layout.fillWidth: true
                    tonal: sheet.offersFullRecipe
                    saving: sheet.saving
                    onSaveTapped: sheet.save()
                }
                // Once saved, a disabled button says so in the save button's place.
                Button {
                    objectName: "previewSheetSaved"
                    visible: sheet.saved
                    enabled: false
                    Layout.fillWidth: true
                    implicitHeight: 48
                    contentItem: Item {
                        implicitHeight: children[0].implicitHeight

                        Row {
                            anchors.centerIn: parent
                            spacing: 8

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "check"
                                size: 20
                                color: sheet.colors.textSecondary
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.previewSavedRecipe
                                textFormat: Text.PlainText
                                color: sheet.colors.textSecondary
                                font.weight: Font.DemiBold
                                font.pixelSize: 15
                            }
                        }
                    }
                    background: Rectangle {
                        radius: 24
                        color: "transparent"
                        border.width: 1
                        border.color: sheet.colors.scheme.outlineVariant
                    }
                }
            }
        }
    }

}
