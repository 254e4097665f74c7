import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// Browsing the selected cookbook by course and by category, "/courses" and "/categories": the
// all-recipes entry, then the section of the page's mode and its tile for recipes without one, then
// the other section and its tile. Every course and category has a tile with its count, those with
// recipes first. The model (CategoriesBrowseModel) counts and orders; this file lays them out.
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

    readonly property CategoriesBrowseModel model: browse
    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property bool coursesFirst: screen.argument("mode") !== "categories"
    readonly property string pageTitle: screen.coursesFirst ? L10n.coursesTitle : L10n.categoriesTitle

    // Pushes a location; tests listen instead.
    signal opened(string location)

    function argument(name: string): string {
        const value = screen.routeArguments ? screen.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }
    function open(location: string) {
        screen.opened(location);
        screen.router.push(location);
    }

    background: Rectangle {
        color: screen.colors.background
    }

    CategoriesBrowseModel {
        id: browse

        library: screen.library
        mode: screen.coursesFirst ? LibraryEnums.BrowseMode.Courses : LibraryEnums.BrowseMode.Categories
        catalogue: App.catalogue
    }

    header: ToolBar {
        objectName: "titleBar"
        implicitHeight: 56
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.router.canPop ? 4 : 20
            anchors.rightMargin: 16
            spacing: 0

            HeaderBackButton {
                visible: screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                objectName: "touchTitle"
                Layout.fillWidth: true
                visible: !screen.wide
                text: screen.pageTitle
            }
            Text {
                objectName: "wideTitle"
                Layout.fillWidth: true
                visible: screen.wide
                text: screen.pageTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font.pointSize: TextSizes.points(22 * screen.colors.textScale)
                font.weight: Font.DemiBold
            }
        }
    }

    Flickable {
        id: scroller

        objectName: "browseScroller"
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            x: (scroller.width - width) / 2
            y: 8
            width: Math.min(scroller.width - (screen.wide ? 48 : 32), 1100)
            spacing: 0

            // The all-recipes entry.
            Rectangle {
                id: allCard

                objectName: "allRecipesCard"
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                visible: screen.wide
                radius: 14
                color: screen.colors.scheme.primaryContainer

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 18
                    anchors.rightMargin: 18
                    spacing: 14

                    AppIcon {
                        Layout.preferredWidth: 26
                        name: "menu_book"
                        size: 26
                        color: screen.colors.scheme.onPrimaryContainer
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            text: L10n.viewAllRecipes
                            textFormat: Text.PlainText
                            color: screen.colors.scheme.onPrimaryContainer
                            font.pointSize: TextSizes.points(15 * screen.colors.textScale)
                            font.weight: Font.Bold
                        }
                        Text {
                            objectName: "wideTotal"
                            text: L10n.recipesTotal(browse.total)
                            textFormat: Text.PlainText
                            color: screen.colors.scheme.onPrimaryContainer
                            font.pointSize: TextSizes.points(12.5 * screen.colors.textScale)
                        }
                    }
                    AppIcon {
                        Layout.preferredWidth: 20
                        name: "arrow_forward"
                        size: 20
                        color: screen.colors.scheme.onPrimaryContainer
                    }
                }

                TapHandler {
                    onTapped: screen.open(browse.allRecipesRoute)
                }
            }
            TouchGroup {
                objectName: "allRecipesGroup"
                Layout.fillWidth: true
                visible: !screen.wide
                leftInset: 0
                rightInset: 0
                rows: [
                    TouchRow {
                        objectName: "allRecipesRow"
                        icon: "menu_book"
                        title: L10n.viewAllRecipes
                        subtitle: L10n.recipesTotal(browse.total)
                        chevron: true
                        roundTop: true
                        roundBottom: true
                        onClicked: screen.open(browse.allRecipesRoute)
                    }
                ]
            }

            BrowseSection {
                objectName: "firstSection"
                Layout.fillWidth: true
                Layout.topMargin: 20
                title: screen.coursesFirst ? L10n.coursesTitle : L10n.categoriesTitle
                icon: screen.coursesFirst ? "restaurant_menu" : "category"
                entries: browse.firstEntries
                cookbookId: browse.cookbookId
                mode: browse.mode
                uncategorizedLabel: screen.coursesFirst ? L10n.browseNoCourse : L10n.browseUncategorized
                uncategorizedCount: screen.coursesFirst ? browse.withoutCourse : browse.withoutCategory
                wide: screen.wide
                onOpened: location => screen.open(location)
            }
            BrowseSection {
                objectName: "secondSection"
                Layout.fillWidth: true
                Layout.topMargin: 24
                title: screen.coursesFirst ? L10n.categoriesTitle : L10n.coursesTitle
                icon: screen.coursesFirst ? "category" : "restaurant_menu"
                entries: browse.secondEntries
                cookbookId: browse.cookbookId
                mode: screen.coursesFirst ? LibraryEnums.BrowseMode.Categories : LibraryEnums.BrowseMode.Courses
                uncategorizedLabel: screen.coursesFirst ? L10n.browseUncategorized : L10n.browseNoCourse
                uncategorizedCount: screen.coursesFirst ? browse.withoutCategory : browse.withoutCourse
                wide: screen.wide
                onOpened: location => screen.open(location)
            }
        }
    }
}
