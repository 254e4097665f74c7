pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The page over the whole editor on which one ingredient line is linked to other recipes: the
// recipes linked now in a strip, the search, the candidates of the recipe's own cookbook and, folded
// away, those of other cookbooks, which are copied into it when linked. It is shown while its picker
// is; the back arrow, Escape and a copy-and-link close it.
Popup {
    id: page

    required property RecipeLinkPicker picker

    readonly property Appearance colors: App.appearance
    readonly property var available: page.picker.available
    readonly property var others: page.picker.otherCookbooks

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape
    visible: page.picker.shown
    onClosed: page.picker.close()

    background: Rectangle {
        color: page.colors.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8

            ToolbarIconButton {
                objectName: "linkPageBack"
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: page.picker.close()
            }
            Label {
                objectName: "linkPageTitle"
                Layout.fillWidth: true
                text: L10n.linkToIngredient(page.picker.lineText)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font: page.colors.typography.appBarTitle
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: page.picker.linked.length > 0
            spacing: 8

            RowLayout {
                spacing: 6

                AppIcon {
                    name: "link"
                    size: 18
                    color: page.colors.primary
                }
                Label {
                    objectName: "linkedCount"
                    text: L10n.linkCurrentlyLinked(page.picker.linked.length)
                    font.bold: true
                    color: page.colors.primary
                }
            }
            ListView {
                objectName: "linkedStrip"
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: page.picker.linked

                delegate: Rectangle {
                    id: linkedCard

                    required property var modelData

                    width: 140
                    height: 100
                    radius: 12
                    color: Qt.alpha(page.colors.primary, 0.12)
                    border.color: Qt.alpha(page.colors.primary, 0.3)

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 1
                        spacing: 4

                        RecipeImage {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            reference: linkedCard.modelData.imagePath
                            recipeId: linkedCard.modelData.id
                            title: linkedCard.modelData.title
                            courseId: linkedCard.modelData.courseId
                            categoryId: linkedCard.modelData.categoryId
                            cacheHeight: 240
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.leftMargin: 8
                            Layout.rightMargin: 8
                            Layout.bottomMargin: 6
                            text: linkedCard.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                            font.pixelSize: 12
                            color: page.colors.text
                        }
                    }
                    RoundButton {
                        objectName: "unlinkButton"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 2
                        width: 28
                        height: 28
                        padding: 0
                        enabled: !page.picker.busy
                        Material.background: page.colors.error
                        Accessible.name: L10n.actionRemove
                        onClicked: page.picker.unlink(linkedCard.modelData.id)

                        AppIcon {
                            anchors.centerIn: parent
                            name: "close"
                            size: 16
                            color: page.colors.onError
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.preferredHeight: 1
                color: Qt.alpha(page.colors.border, 0.4)
            }
        }

        TouchSearchField {
            objectName: "linkSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            radius: 14
            text: page.picker.searchText
            placeholderText: L10n.linkSearchRecipes
            onEdited: text => page.picker.searchText = text
        }

        Label {
            objectName: "availableCount"
            Layout.leftMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: L10n.linkAvailable(page.picker.availableCount)
            font.pixelSize: 12
            color: page.colors.textMuted
        }

        // What came, or the other cookbooks' list opening, may leave the end in view.
        Connections {
            target: page.picker

            function onListsChanged() {
                if (scroll.nearEnd)
                    page.picker.showMore();
            }
            function onExpandedChanged() {
                if (scroll.nearEnd)
                    page.picker.showMore();
            }
        }

        ScrollView {
            id: scroll

            // Within a screen of the end, the next candidates are read.
            readonly property Flickable flickable: scroll.contentItem as Flickable
            readonly property bool nearEnd: scroll.flickable !== null && scroll.flickable.contentY + 2 * scroll.flickable.height >= scroll.flickable.contentHeight

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            onNearEndChanged: {
                if (scroll.nearEnd)
                    page.picker.showMore();
            }

            ColumnLayout {
                x: 16
                width: scroll.availableWidth - 32
                spacing: 8

                Repeater {
                    model: page.available

                    LinkCandidateCard {
                        required property var modelData

                        Layout.fillWidth: true
                        recipe: modelData
                        enabled: !page.picker.busy
                        onClicked: page.picker.link(modelData.id)
                    }
                }

                ColumnLayout {
                    objectName: "linkEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: 48
                    visible: page.picker.availableCount === 0 && page.picker.otherCookbooksCount === 0
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "search_off"
                        size: 48
                        color: page.colors.textMuted
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: scroll.availableWidth - 32
                        text: page.picker.searchText.length > 0 ? L10n.linkNoMatch(page.picker.searchText) : L10n.linkNoRecipesAvailable
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        color: page.colors.textMuted
                    }
                }

                Clickable {
                    objectName: "otherCookbooksBar"
                    Layout.fillWidth: true
                    Layout.topMargin: 16 - 8
                    visible: page.picker.otherCookbooksCount > 0
                    implicitHeight: 48
                    onClicked: page.picker.expanded = !page.picker.expanded

                    background: Rectangle {
                        radius: 10
                        color: Qt.alpha(page.colors.primary, 0.08)
                    }
                    contentItem: RowLayout {
                        spacing: 10

                        AppIcon {
                            Layout.leftMargin: 12
                            name: "menu_book"
                            size: 20
                            color: page.colors.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: L10n.linkFoundInOtherCookbooks(page.picker.otherCookbooksCount)
                            elide: Text.ElideRight
                            color: page.colors.text
                        }
                        AppIcon {
                            Layout.rightMargin: 12
                            name: page.picker.expanded ? "keyboard_arrow_up" : "keyboard_arrow_down"
                            size: 22
                            color: page.colors.textSecondary
                        }
                    }
                }

                Label {
                    Layout.fillWidth: true
                    visible: page.picker.expanded && page.picker.otherCookbooksCount > 0
                    text: L10n.linkCopyToCookbookNote
                    wrapMode: Text.Wrap
                    font.italic: true
                    font.pixelSize: 12
                    color: page.colors.textMuted
                }

                Repeater {
                    model: page.picker.expanded ? page.others : []

                    LinkCandidateCard {
                        required property var modelData

                        Layout.fillWidth: true
                        recipe: modelData
                        note: L10n.linkWillBeCopied
                        enabled: !page.picker.busy
                        onClicked: page.picker.copyAndLink(modelData.id)
                    }
                }

                Item {
                    Layout.preferredHeight: 80
                }
            }
        }
    }
}
