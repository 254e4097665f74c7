import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The selected cookbook's recipes that still need a course ("/recipes/uncategorized?type=course") or a
// course and a category (any other type): their rows, a long press starting the selection, and while
// selecting the strip with "Select All" and the bar that sets a course or a category, marks favourites
// or moves the recipes to the trash. The model (UncategorizedRecipesModel) filters and acts.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property LibraryLists library: App.library
    property AppRouter router: App.router

    readonly property UncategorizedRecipesModel recipes: uncategorized
    readonly property var selectedIds: uncategorized.selectedIds
    readonly property Appearance colors: App.appearance
    readonly property bool empty: !uncategorized.loading && uncategorized.count === 0
    // The question's sheet or dialog while it is open, else null.
    readonly property QtObject promptSheet: _private.promptSheet

    function argument(name: string): string {
        const value = screen.routeArguments ? screen.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }

    background: Rectangle {
        color: screen.colors.background
    }

    UncategorizedRecipesModel {
        id: uncategorized

        library: screen.library
        type: screen.argument("type")
        catalogue: App.catalogue
        shown: screen.StackView.view === null || screen.StackView.status !== StackView.Inactive
        onRecipeOpened: location => screen.router.push(location)
        onBanner: message => App.snackbar.info(message)
        onPromptRequested: (kind, data) => screen.showPrompt(kind, data)
        onPromptWithdrawn: {
            if (_private.promptSheet !== null)
                _private.promptSheet.close(); // qmllint disable type
        }
    }

    QtObject {
        id: _private

        property QtObject promptSheet: null
        property var promptData: ({})
    }

    function showPrompt(kind: string, data: var) {
        _private.promptData = data;
        const shown = screen.Responsive.showAdaptiveSheet(kind === "delete" ? deleteBody : tileSheet);
        if (shown === null) {
            uncategorized.dismissPrompt();
            return;
        }
        _private.promptSheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            _private.promptSheet = null;
            if (result === undefined || result === null)
                uncategorized.dismissPrompt();
            else
                uncategorized.answerPrompt(result);
        });
    }

    header: ToolBar {
        objectName: "titleBar"
        implicitHeight: 56
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: uncategorized.selecting || screen.router.canPop ? 4 : 20
            anchors.rightMargin: 8
            spacing: 0

            ToolbarIconButton {
                objectName: "exitSelectionButton"
                visible: uncategorized.selecting
                icon: "close"
                tooltip: L10n.closeTooltip
                onClicked: uncategorized.exitSelection()
            }
            HeaderBackButton {
                visible: !uncategorized.selecting && screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                objectName: "title"
                Layout.fillWidth: true
                text: uncategorized.selecting ? L10n.selectedCount(uncategorized.selectedCount) : uncategorized.courseMode ? L10n.noCourseAssigned : L10n.uncategorized
            }
            Button {
                id: titleSelectAll

                objectName: "titleSelectAll"
                visible: uncategorized.selecting
                flat: true
                text: L10n.selectAll
                onClicked: uncategorized.selectAll()

                contentItem: Text {
                    text: titleSelectAll.text
                    textFormat: Text.PlainText
                    color: screen.colors.primary
                    font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                    font.weight: Font.DemiBold
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    BusyIndicator {
        objectName: "loading"
        anchors.centerIn: parent
        visible: uncategorized.loading
        running: visible
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: screen.empty
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "check_circle"
            size: 64
            color: screen.colors.primary
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: uncategorized.courseMode ? L10n.allRecipesHaveCourse : L10n.allRecipesCategorized
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: screen.colors.text
            font.pointSize: TextSizes.points(18 * screen.colors.textScale)
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            text: L10n.greatJobOrganizing
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: screen.colors.scheme.outline
            font.pointSize: TextSizes.points(14 * screen.colors.textScale)
        }
    }

    Item {
        id: body

        objectName: "body"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: screen.Responsive.maxContentWidth === undefined ? parent.width : Math.min(parent.width, screen.Responsive.maxContentWidth)
        visible: !uncategorized.loading && !screen.empty

        Rectangle {
            id: strip

            objectName: "selectionStrip"
            width: parent.width
            height: visible ? 44 : 0
            visible: uncategorized.selecting
            color: screen.colors.scheme.surfaceContainerHighest

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8

                Text {
                    objectName: "stripText"
                    Layout.fillWidth: true
                    text: L10n.selectedOfTotal(uncategorized.selectedCount, uncategorized.count)
                    textFormat: Text.PlainText
                    color: screen.colors.text
                    font.pointSize: TextSizes.points(13.5 * screen.colors.textScale)
                }
                Button {
                    id: stripSelectAll

                    objectName: "stripSelectAll"
                    flat: true
                    text: L10n.selectAll
                    onClicked: uncategorized.selectAll()

                    contentItem: Text {
                        text: stripSelectAll.text
                        textFormat: Text.PlainText
                        color: screen.colors.primary
                        font.pointSize: TextSizes.points(13.5 * screen.colors.textScale)
                        font.weight: Font.DemiBold
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        ListView {
            id: rows

            objectName: "rows"
            anchors.top: strip.bottom
            anchors.bottom: bar.visible ? bar.top : parent.bottom
            width: parent.width
            topMargin: 8
            bottomMargin: 8
            leftMargin: 8
            rightMargin: 8
            model: uncategorized
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: UncategorizedRecipeRow {
                id: row

                required property var model

                objectName: "recipeRow"
                width: rows.width - 16 // qmllint disable unqualified
                recipeId: row.model.recipeId ?? ""
                title: row.model.title ?? ""
                prepTimeMinutes: row.model.prepTimeMinutes
                cookTimeMinutes: row.model.cookTimeMinutes
                rating: row.model.rating
                imagePath: row.model.imagePath ?? ""
                courseId: row.model.courseId ?? ""
                categoryId: row.model.categoryId ?? ""
                mode: uncategorized.courseMode ? LibraryEnums.BrowseMode.Courses : LibraryEnums.BrowseMode.Categories // qmllint disable unqualified
                selectionMode: uncategorized.selecting // qmllint disable unqualified
                selected: screen.selectedIds.indexOf(row.recipeId) >= 0 // qmllint disable unqualified
                onTapped: uncategorized.tap(row.recipeId) // qmllint disable unqualified
                onLongPressed: uncategorized.longPress(row.recipeId) // qmllint disable unqualified
            }
        }

        UncategorizedBulkBar {
            id: bar

            objectName: "bulkBar"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: uncategorized.selecting && uncategorized.selectedCount > 0
            onSetCourseRequested: uncategorized.runBulk("course")
            onSetCategoryRequested: uncategorized.runBulk("category")
            onMarkFavoriteRequested: uncategorized.runBulk("favorite")
            onDeleteRequested: uncategorized.runBulk("delete")
        }
    }

    Component {
        id: deleteBody

        RecipeListDeleteBody {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }

    Component {
        id: tileSheet

        RecipeListTileSheet {
            prompt: _private.promptData // qmllint disable unqualified
        }
    }
}
