import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheets' bodies are components that Responsive.showAdaptiveSheet makes in its own place, so their
// reads of this file's ids are unqualified.
// qmllint disable unqualified

// The feed's publish chooser: whether a whole cookbook (the wizard, where the user picks it) or a single
// recipe (first the recipe picker) is to be published, as an adaptive sheet. The cookbook row and a
// picked recipe hand on to the feed's state, which opens the wizard and reloads the feed once it
// closes; dismissing the chooser or the picker leaves the feed as it was.
Item {
    id: chooser

    required property CommunityScreens services
    required property CommunityScreenState feed

    // The sheet on screen, null when none.
    property var shown: null

    // Shows the chooser; false when the item is in no window.
    function open() {
        return chooser.show(chooserBody, {
            "backgroundColor": App.appearance.scheme.surfaceContainerLow,
            "shape": 20,
            "desktopMaxWidth": 480
        }, result => {
            if (result === "cookbook")
                chooser.feed.publishCookbook();
            else if (result === "recipe")
                Qt.callLater(chooser.openPicker); // qmllint disable type
        });
    }

    // Shows the recipe picker, which reads the library as it opens.
    function openPicker() {
        const height = chooser.Responsive.height * 0.7;
        return chooser.show(pickerBody, {
            "backgroundColor": App.appearance.scheme.surfaceContainerLow,
            "shape": 20,
            "desktopMaxWidth": 520,
            "desktopMaxHeight": height,
            "constraints": {
                "maxHeight": height
            }
        }, result => {
            if (result && typeof result.recipeId === "string")
                chooser.feed.publishRecipe(result.recipeId);
        });
    }

    function show(body, options, onResult) {
        const sheet = chooser.Responsive.showAdaptiveSheet(body, options);
        if (sheet === null)
            return false;
        chooser.shown = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(result => { // qmllint disable type
            // The chooser may be gone with its page by then.
            if (!chooser)
                return;
            if (chooser.shown === sheet)
                chooser.shown = null;
            onResult(result);
        });
        return true;
    }

    component OptionRow: ItemDelegate {
        id: option

        property string iconName
        property string title
        property string subtitle

        contentItem: RowLayout {
            spacing: 16

            AppIcon {
                name: option.iconName
                size: 24
                color: App.appearance.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: option.objectName + "Title"
                    Layout.fillWidth: true
                    text: option.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: App.appearance.text
                    font.pixelSize: 15
                }
                Label {
                    objectName: option.objectName + "Subtitle"
                    Layout.fillWidth: true
                    text: option.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: App.appearance.textSecondary
                    font.pixelSize: 13
                }
            }
        }
    }

    Component {
        id: chooserBody

        Item {
            id: body

            objectName: "publishChooser"
            implicitWidth: 420
            implicitHeight: column.implicitHeight

            ColumnLayout {
                id: column

                width: body.width
                spacing: 0

                SheetHandle {
                    Layout.alignment: Qt.AlignHCenter
                    topGap: 8
                    bottomGap: 8
                }
                Item {
                    Layout.preferredHeight: body.Sheet.isBottomSheet ? 0 : 12
                }
                OptionRow {
                    objectName: "publishCookbookOption"
                    Layout.fillWidth: true
                    iconName: "menu_book"
                    title: L10n.communityPublishCookbookOption
                    subtitle: L10n.communityPublishCookbookOptionSub
                    onClicked: body.Sheet.close("cookbook")
                }
                OptionRow {
                    objectName: "publishRecipeOption"
                    Layout.fillWidth: true
                    iconName: "restaurant"
                    title: L10n.communityPublishSingleRecipeOption
                    subtitle: L10n.communityPublishSingleRecipeOptionSub
                    onClicked: body.Sheet.close("recipe")
                }
                Item {
                    Layout.preferredHeight: 16
                }
            }
        }
    }

    Component {
        id: pickerBody

        // 70 % of the window high, whatever the list holds.
        CommunityPublishRecipePicker {
            services: chooser.services
            implicitHeight: chooser.Responsive.height * 0.7
        }
    }
}
