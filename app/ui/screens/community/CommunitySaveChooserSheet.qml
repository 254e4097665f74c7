import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The chooser's body is a component that Responsive.showAdaptiveSheet makes in its own place, so its
// reads of this file's ids are unqualified.
// qmllint disable unqualified

// Where a community recipe is saved: `Save "T" to...` over the cookbooks the user may add it to (their
// own and those shared with the right to add, never a read-only one), each with its cover, at most 70 %
// of the window high. A tap closes the chooser and saves into that cookbook through the community
// services, with their banners. Without any such cookbook its one row, "New Cookbook", leads to
// "/cookbooks". openFor reads the list as it is at that moment.
Item {
    id: chooser

    property CommunityScreens services: App.community

    // The sheet on screen, null when none.
    property var shown: null
    // What the open chooser saves: the recipe (a CommunityRecipe or a feed record), its publication and
    // the heading's title, and the cookbooks it lists.
    property var recipe: null
    property string publicationId
    property string title
    property var cookbooks: []

    // Opens the chooser for the recipe of the publication; false when the item is in no window.
    function openFor(recipe, publicationId, title) {
        chooser.recipe = recipe;
        chooser.publicationId = publicationId;
        chooser.title = title;
        chooser.cookbooks = chooser.services ? chooser.services.saveTargets() : [];
        chooser.shown = chooser.Responsive.showAdaptiveSheet(chooserBody, {
            "backgroundColor": App.appearance.scheme.surfaceContainerLow,
            "shape": 20,
            "desktopMaxWidth": 480,
            "constraints": {
                "maxHeight": chooser.Responsive.height * 0.7
            }
        });
        if (chooser.shown === null)
            return false;
        chooser.shown.finished.connect(result => { // qmllint disable type
            // The chooser may be gone with its page by then.
            if (!chooser)
                return;
            chooser.shown = null;
            chooser.finish(result);
        });
        return true;
    }

    // The chooser closed with { cookbookId } or { newCookbook }, or was dismissed.
    function finish(result) {
        if (!result || !chooser.services)
            return;
        if (result.newCookbook)
            chooser.services.openCookbooks();
        else if (result.cookbookId)
            chooser.services.saveRecipe(chooser.recipe, chooser.publicationId, result.cookbookId, chooser);
    }

    Component {
        id: chooserBody

        Item {
            id: body

            objectName: "communitySaveChooser"
            implicitWidth: 420
            implicitHeight: Math.min(chooser.Responsive.height * 0.7, column.implicitHeight)

            ColumnLayout {
                id: column

                width: body.width
                height: body.height
                spacing: 0

                SheetHandle {
                    Layout.alignment: Qt.AlignHCenter
                    topGap: 8
                    bottomGap: 8
                }
                Label {
                    objectName: "saveChooserHeading"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 16
                    Layout.bottomMargin: 8
                    text: L10n.communitySaveRecipeTo(chooser.title)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: App.appearance.text
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }

                // Without a cookbook to save into: the way to make one.
                ItemDelegate {
                    objectName: "saveChooserNewCookbook"
                    visible: chooser.cookbooks.length === 0
                    Layout.fillWidth: true
                    onClicked: body.Sheet.close({
                            "newCookbook": true
                        })
                    contentItem: RowLayout {
                        spacing: 16

                        AppIcon {
                            name: "add"
                            size: 24
                            color: App.appearance.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                text: L10n.communityNewCookbook
                                textFormat: Text.PlainText
                                color: App.appearance.text
                                font.pixelSize: 15
                            }
                            Label {
                                Layout.fillWidth: true
                                text: L10n.communityCreateCookbookFirstToSave
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: App.appearance.textSecondary
                                font.pixelSize: 13
                            }
                        }
                    }
                }

                ListView {
                    id: list

                    objectName: "saveChooserCookbooks"
                    visible: chooser.cookbooks.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: list.contentHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: chooser.cookbooks

                    delegate: ItemDelegate {
                        id: row

                        required property var modelData

                        objectName: "saveChooserCookbook"
                        width: list.width
                        onClicked: row.Sheet.close({
                                "cookbookId": row.modelData.id
                            })
                        contentItem: RowLayout {
                            spacing: 16

                            CookbookCoverThumb {
                                imagePath: row.modelData.imagePath
                                size: 40
                                backdrop: App.appearance.scheme.surfaceContainerLow
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: App.appearance.text
                                font.pixelSize: 15
                            }
                        }
                    }
                }
                Item {
                    Layout.preferredHeight: 12
                }
            }
        }
    }
}
