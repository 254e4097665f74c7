// No `pragma ComponentBehavior: Bound` here: the sheets' bodies are made by the sheet host in a
// context of its own and read this file's objects through this file's context.
// qmllint disable unqualified

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The choices of a download, one short sheet after another: where to (a new cookbook or one the user
// may add to), which cookbook, and whether the photos come along (asked only when the publication has
// any; the size and the count always describe the whole publication). The last choice starts the
// flow's download. The flow's question whether linked sub-recipes go along shows as a dialog here.
// The download buttons reach these sheets through the flow's choiceRequested.
Item {
    id: host

    required property var flow
    // The sheet on show, else null.
    readonly property QtObject openSheet: _sheets.sheet
    // The question whether linked sub-recipes go along, open while the flow asks it.
    readonly property Dialog subRecipeQuestion: includeDialog
    readonly property Appearance colors: App.appearance

    function openForWhole() {
        _sheets.showDestination(null);
    }

    // The positions of the chosen recipes in the shown publication's list.
    function openForSelection(ids: var) {
        const positions = [];
        for (let i = 0; i < ids.length; ++i)
            positions.push(ids[i]);
        _sheets.showDestination(positions);
    }

    Connections {
        target: host.flow

        function onChoiceRequested(selection: var) {
            if (selection === null || selection === undefined)
                host.openForWhole();
            else
                host.openForSelection(selection);
        }
        function onSubRecipesOfferedChanged() {
            if (host.flow.subRecipesOffered > 0)
                includeDialog.open();
            else if (includeDialog.opened)
                includeDialog.close();
        }
    }

    QtObject {
        id: _sheets

        property QtObject sheet: null
        // The choices carried from sheet to sheet: null for the whole publication, else positions.
        property var selection: null
        property string cookbookId
        // The picker's cookbooks, read once when it opens.
        property var cookbooks: []
        readonly property var detail: host.flow ? host.flow.detail : null
        readonly property int chosenCount: _sheets.selection === null ? (_sheets.detail ? _sheets.detail.recipeCount : 0) : _sheets.selection.length

        function show(body: Component, options: var, onResult: var) {
            const sheet = host.Responsive.showAdaptiveSheet(body, options);
            if (sheet === null)
                return;
            _sheets.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                if (!_sheets)
                    return;
                if (_sheets.sheet === sheet)
                    _sheets.sheet = null;
                if (result !== undefined && result !== null)
                    onResult(result);
            });
        }

        function showDestination(selection: var) {
            if (!host.flow || host.flow.downloading)
                return;
            _sheets.selection = selection;
            _sheets.cookbookId = "";
            _sheets.show(destinationBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 360
            }, result => {
                if (result === "new")
                    _sheets.showImageChoice("");
                else if (result === "existing")
                    _sheets.showCookbookPicker();
            });
        }

        function showCookbookPicker() {
            _sheets.cookbooks = host.flow.cookbookChoices();
            _sheets.show(pickerBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: Math.round(host.Window.height * 0.7)
            }, result => {
                if (typeof result === "string" && result.length > 0)
                    _sheets.showImageChoice(result);
            });
        }

        function showImageChoice(cookbookId: string) {
            _sheets.cookbookId = cookbookId;
            if (!_sheets.detail || _sheets.detail.imageCount <= 0) {
                host.flow.download(_sheets.selection, cookbookId, false);
                return;
            }
            _sheets.show(photoBody, {
                desktopMaxWidth: 440,
                desktopMaxHeight: 320
            }, result => {
                if (result === "photos" || result === "text")
                    host.flow.download(_sheets.selection, _sheets.cookbookId, result === "photos");
            });
        }
    }

    component SheetTitle: Text {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: App.appearance.text
        font.bold: true
        font.pointSize: TextSizes.points(18 * App.appearance.textScale)
    }

    // One entry of a sheet: an icon, a title and a line below it; a tap closes the sheet with the value.
    component SheetEntry: ItemDelegate {
        id: entry

        property string glyph
        property string title
        property string subtitle
        property var value

        Layout.fillWidth: true
        leftPadding: 20
        rightPadding: 20
        topPadding: 10
        bottomPadding: 10
        Accessible.name: entry.title
        onClicked: entry.Sheet.close(entry.value)

        contentItem: RowLayout {
            spacing: 16

            AppIcon {
                name: entry.glyph
                size: 24
                color: App.appearance.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: entry.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: App.appearance.text
                    font.pointSize: TextSizes.points(15 * App.appearance.textScale)
                }
                Text {
                    Layout.fillWidth: true
                    visible: entry.subtitle.length > 0
                    text: entry.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: App.appearance.textSecondary
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                }
            }
        }
    }

    Component {
        id: destinationBody

        ColumnLayout {
            objectName: "downloadDestinationSheet"
            width: parent ? parent.width : 400
            spacing: 4

            // The top space, whose width asks the dialog form for room; the bottom sheet gives its
            // own width.
            Item {
                Layout.preferredHeight: 12
                Layout.preferredWidth: 400
            }
            SheetHandle {
                Layout.fillWidth: true
            }
            SheetTitle {
                objectName: "downloadDestinationTitle"
                text: _sheets.selection === null ? L10n.communityDownloadOptions : L10n.communitySaveRecipeCount(_sheets.chosenCount)
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 4
                text: L10n.communitySaveTo
                textFormat: Text.PlainText
                color: host.colors.textSecondary
                font.pointSize: TextSizes.points(13 * host.colors.textScale)
            }
            SheetEntry {
                objectName: "downloadToNewCookbook"
                glyph: "add_circle"
                title: L10n.communityNewCookbook
                subtitle: "\"" + (_sheets.detail ? _sheets.detail.title : "") + "\""
                value: "new"
            }
            SheetEntry {
                objectName: "downloadToExistingCookbook"
                glyph: "book"
                title: L10n.communityExistingCookbook
                subtitle: L10n.communityAddToExistingCookbook
                value: "existing"
            }
            Item {
                Layout.preferredHeight: 12
            }
        }
    }

    Component {
        id: pickerBody

        ColumnLayout {
            id: picker

            // At most 70 % of the window's height, the list scrolling within.
            readonly property real room: Math.round(host.Window.height * 0.7)

            objectName: "downloadCookbookPicker"
            width: parent ? parent.width : 400
            spacing: 4

            // The top space, whose width asks the dialog form for room; the bottom sheet gives its
            // own width.
            Item {
                Layout.preferredHeight: 12
                Layout.preferredWidth: 400
            }
            SheetHandle {
                id: pickerHandle

                Layout.fillWidth: true
            }
            SheetTitle {
                id: pickerTitle

                objectName: "downloadCookbookPickerTitle"
                Layout.bottomMargin: 4
                text: L10n.communityChooseCookbook
            }
            Text {
                objectName: "downloadNoCookbooks"
                visible: _sheets.cookbooks.length === 0
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.bottomMargin: 20
                text: L10n.communityNoCookbooksYetSaveNew
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: host.colors.textSecondary
                font.pointSize: TextSizes.points(14 * host.colors.textScale)
            }
            ListView {
                objectName: "downloadCookbookList"
                visible: _sheets.cookbooks.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, Math.max(120, picker.room - pickerTitle.height - pickerHandle.height - 40))
                Layout.bottomMargin: 12
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: _sheets.cookbooks

                delegate: ItemDelegate {
                    id: cookbookRow

                    required property var modelData
                    required property int index

                    objectName: "downloadCookbook_" + cookbookRow.index
                    width: ListView.view.width
                    leftPadding: 20
                    rightPadding: 20
                    Accessible.name: cookbookRow.modelData.name
                    onClicked: cookbookRow.Sheet.close(cookbookRow.modelData.id)

                    contentItem: RowLayout {
                        spacing: 16

                        AppIcon {
                            name: "book"
                            size: 22
                            color: host.colors.primary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: cookbookRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: host.colors.text
                            font.pointSize: TextSizes.points(15 * host.colors.textScale)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: photoBody

        ColumnLayout {
            objectName: "downloadPhotoSheet"
            width: parent ? parent.width : 400
            spacing: 4

            // The top space, whose width asks the dialog form for room; the bottom sheet gives its
            // own width.
            Item {
                Layout.preferredHeight: 12
                Layout.preferredWidth: 400
            }
            SheetHandle {
                Layout.fillWidth: true
            }
            SheetTitle {
                objectName: "downloadPhotoTitle"
                Layout.bottomMargin: 4
                text: L10n.communityDownloadOptions
            }
            SheetEntry {
                objectName: "downloadWithPhotos"
                glyph: "image"
                title: L10n.communityDownloadWithImages(_sheets.detail ? _sheets.detail.downloadSizeLabel : "")
                subtitle: L10n.communityDownloadImagesIncluded(_sheets.detail ? _sheets.detail.imageCount : 0)
                value: "photos"
            }
            SheetEntry {
                objectName: "downloadTextOnly"
                glyph: "text_snippet"
                title: L10n.communityDownloadTextOnly
                subtitle: L10n.communityDownloadTextOnlySubtitle
                value: "text"
            }
            Item {
                Layout.preferredHeight: 12
            }
        }
    }

    Dialog {
        id: includeDialog

        objectName: "includeSubRecipesDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        Material.accent: host.colors.primary
        Material.background: host.colors.surface
        // A dialog closed without a choice (Esc, a press outside it) skips the sub-recipes.
        onRejected: host.flow.answerSubRecipes(false)

        ColumnLayout {
            width: parent.width
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "account_tree"
                size: 32
                color: host.colors.primary
            }
            Text {
                objectName: "includeSubRecipesTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.communityDownloadIncludeSubRecipesTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: host.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(17 * host.colors.textScale)
            }
            DialogMessage {
                objectName: "includeSubRecipesBody"
                Layout.fillWidth: true
                text: L10n.communityDownloadIncludeSubRecipesBody(Math.max(1, host.flow ? host.flow.subRecipesOffered : 1))
                color: host.colors.textSecondary
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "skipSubRecipes"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.communityDownloadSkipSubRecipes
                onClicked: {
                    includeDialog.close();
                    host.flow.answerSubRecipes(false);
                }
            }
            Button {
                objectName: "includeSubRecipes"
                Layout.bottomMargin: 8
                Layout.rightMargin: 8
                highlighted: true
                text: L10n.communityDownloadIncludeSubRecipes
                onClicked: {
                    includeDialog.close();
                    host.flow.answerSubRecipes(true);
                }
            }
        }
    }
}
