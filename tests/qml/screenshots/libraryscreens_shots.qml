import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the favourites and recently viewed screens, the quick access views,
// the search views and the browse parts over the seeded library at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display, with the seeded library:
//   BRINDLEWICK_QML_SEED=library DISPLAY=:63 build/tests/qml/qml_tests -platform xcb \
//     -input tests/qml/screenshots/libraryscreens_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property string scene: "favorites"

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecipeCollectionModel {
        id: favorites

        library: App.library
        collection: RecipeCollectionModel.Favorites
    }

    RecipeCollectionModel {
        id: uncategorized

        library: App.library
        cookbookId: "weeknight"
        collection: RecipeCollectionModel.WithoutCourse
    }

    // The favourites as quick access items, their sources taken in turn.
    function quickItems() {
        const items = [];
        const roles = ["recipeId", "title", "description", "servings", "prepTimeMinutes", "cookTimeMinutes", "imagePath", "courseId", "categoryId", "rating", "isFavorite"];
        const roleIds = [RecipeCollectionModel.RecipeIdRole, RecipeCollectionModel.TitleRole, RecipeCollectionModel.DescriptionRole, RecipeCollectionModel.ServingsRole, RecipeCollectionModel.PrepTimeMinutesRole, RecipeCollectionModel.CookTimeMinutesRole, RecipeCollectionModel.ImagePathRole, RecipeCollectionModel.CourseIdRole, RecipeCollectionModel.CategoryIdRole, RecipeCollectionModel.RatingRole, RecipeCollectionModel.IsFavoriteRole];
        for (let row = 0; row < favorites.count; ++row) {
            const item = { "source": row % 3 };
            for (let i = 0; i < roles.length; ++i)
                item[roles[i]] = favorites.data(favorites.index(row, 0), roleIds[i]);
            item.isFavorite = row % 2 === 0;
            items.push(item);
        }
        return items;
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.scene === "favorites" ? favoritesScene : root.scene === "recent" ? recentScene : root.scene === "compact" ? compactScene : root.scene === "grid" ? gridScene : root.scene === "large" ? largeScene : root.scene === "search" ? searchScene : browseScene
    }

    Component {
        id: favoritesScene

        FavoriteRecipesScreen {}
    }

    Component {
        id: recentScene

        RecentRecipesScreen {}
    }

    Component {
        id: compactScene

        QuickAccessCompactList {
            model: root.quickItems()
        }
    }

    Component {
        id: gridScene

        QuickAccessPhotoGrid {
            model: root.quickItems()
        }
    }

    Component {
        id: largeScene

        QuickAccessLargeCards {
            model: root.quickItems()
        }
    }

    Component {
        id: searchScene

        Row {
            Column {
                width: parent.width / 2
                height: parent.height

                Repeater {
                    model: Math.min(5, favorites.count)

                    SearchResultRow {
                        required property int index

                        width: parent.width
                        recipeId: favorites.data(favorites.index(index, 0), RecipeCollectionModel.RecipeIdRole)
                        title: favorites.data(favorites.index(index, 0), RecipeCollectionModel.TitleRole)
                        description: favorites.data(favorites.index(index, 0), RecipeCollectionModel.DescriptionRole) ?? ""
                        cookbookId: favorites.data(favorites.index(index, 0), RecipeCollectionModel.CookbookIdRole)
                        servings: favorites.data(favorites.index(index, 0), RecipeCollectionModel.ServingsRole)
                        prepTimeMinutes: favorites.data(favorites.index(index, 0), RecipeCollectionModel.PrepTimeMinutesRole)
                        cookTimeMinutes: favorites.data(favorites.index(index, 0), RecipeCollectionModel.CookTimeMinutesRole)
                        imagePath: favorites.data(favorites.index(index, 0), RecipeCollectionModel.ImagePathRole) ?? ""
                        isFavorite: true
                        selectionMode: index >= 3
                        selected: index === 4
                        cookbookNames: App.library.cookbookNames
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    SearchBulkAction {
                        iconName: "favorite"
                        label: L10n.bulkFavorite
                    }
                    SearchBulkAction {
                        iconName: "drive_file_move"
                        label: L10n.bulkMoveLabel
                    }
                    SearchBulkAction {
                        iconName: "delete"
                        label: L10n.bulkDeleteLabel
                        tint: App.appearance.error
                    }
                }
                SearchNoResults {
                    width: parent.width
                    height: 260
                }
            }
            SearchRecentList {
                width: parent.width / 2
                height: parent.height
            }
        }
    }

    Component {
        id: browseScene

        Flickable {
            contentHeight: browseColumn.height
            clip: true

            Column {
                id: browseColumn

                x: 16
                width: parent.width - 32
                spacing: 8

                BrowseSectionHeader {
                    width: parent.width
                    title: "Courses"
                    icon: "restaurant_menu"
                }
                Grid {
                    columns: Math.max(2, Math.floor(parent.width / 200))
                    spacing: 12

                    Repeater {
                        model: [
                            { "emoji": "🍝", "name": "Main Dish", "count": 5 },
                            { "emoji": "🥗", "name": "Salad", "count": 1 },
                            { "emoji": "🍰", "name": "Dessert", "count": 0 },
                            { "emoji": "🍳", "name": "Breakfast", "count": 1 }
                        ]

                        BrowseCard {
                            required property var modelData

                            width: (browseColumn.width - 12 * 3) / 4
                            emoji: modelData.emoji
                            name: modelData.name
                            count: modelData.count
                        }
                    }
                }
                UncategorizedTile {
                    width: parent.width
                    cookbookId: "weeknight"
                    mode: LibraryEnums.BrowseMode.Courses
                    label: L10n.browseNoCourse
                    count: uncategorized.count
                }
                Repeater {
                    model: uncategorized

                    UncategorizedRecipeRow {
                        required property var model
                        required property int index

                        width: browseColumn.width
                        recipeId: model.recipeId
                        title: model.title
                        prepTimeMinutes: model.prepTimeMinutes
                        cookTimeMinutes: model.cookTimeMinutes
                        rating: model.rating
                        imagePath: model.imagePath ?? ""
                        courseId: model.courseId ?? ""
                        selectionMode: true
                        selected: index % 3 === 0
                    }
                }
                UncategorizedBulkBar {
                    width: parent.width
                }
            }
        }
    }

    TestCase {
        name: "LibraryScreenShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            tryVerify(() => favorites.count > 0 && uncategorized.count > 0, 5000);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            const scenes = ["favorites", "recent", "compact", "grid", "large", "search", "browse"];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                for (const scene of scenes) {
                    root.scene = scene;
                    wait(700);
                    shoot("library_" + scene + "_" + sizes[i][0] + "x" + sizes[i][1]);
                }
            }
        }
    }
}
