import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// The library's empty states and the cookbook cover thumbnail.
Item {
    id: root

    width: 900
    height: 700

    readonly property string photo: Qt.resolvedUrl("../fixtures/images/photo_64x48.png").toString().replace("file://", "")

    Component {
        id: quickEmpty

        QuickAccessEmptyState {
            width: 400
            height: 300
        }
    }

    Component {
        id: libraryEmpty

        LibraryEmptyState {
            width: 400
            height: 400
            cookbookId: "starter"
        }
    }

    Component {
        id: coverThumb

        CookbookCoverThumb {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "LibraryViews"
        when: windowShown

        function test_quickAccessEmptyState_data() {
            return [
                { "tag": "all", "filter": LibraryEnums.QuickAccessFilter.All, "text": "No quick access recipes yet" },
                { "tag": "meal plan", "filter": LibraryEnums.QuickAccessFilter.MealPlan, "text": "No meals planned" },
                { "tag": "pinned", "filter": LibraryEnums.QuickAccessFilter.Pinned, "text": "No pinned recipes" },
                { "tag": "recent", "filter": LibraryEnums.QuickAccessFilter.Recent, "text": "No recent recipes" }
            ];
        }

        function test_quickAccessEmptyState(data) {
            const empty = createTemporaryObject(quickEmpty, root, { "filter": data.filter });
            compare(findChild(empty, "emptyText").text, data.text);
        }

        function test_theEmptyLibraryInvitesTheFirstRecipe() {
            const empty = createTemporaryObject(libraryEmpty, root, { "filtered": false });
            const requested = createTemporaryObject(spyComponent, root, { "target": empty, "signalName": "addRecipeRequested" });
            compare(findChild(empty, "emptyTitle").text, "No recipes yet");
            compare(findChild(empty, "emptyMessage").text, "Add your first recipe to get started");
            const button = findChild(empty, "addRecipeButton");
            verify(button.visible);
            compare(button.text, "Add Recipe");
            mouseClick(button);
            compare(requested.count, 1);
            compare(requested.signalArguments[0][0], "starter");
        }

        function test_aFilteredEmptyLibraryFindsNothingTwiceAndOffersNoButton() {
            const empty = createTemporaryObject(libraryEmpty, root, { "filtered": true });
            compare(findChild(empty, "emptyTitle").text, "No recipes found");
            compare(findChild(empty, "emptyMessage").text, "No recipes found");
            verify(!findChild(empty, "addRecipeButton").visible);
            empty.filtered = false;
            verify(findChild(empty, "addRecipeButton").visible);
        }

        function test_theCoverThumbRoundsAndDecodesBySize() {
            const thumb = createTemporaryObject(coverThumb, root, { "imagePath": root.photo, "size": 40 });
            compare(thumb.radius, 9.6);
            compare(thumb.decodeHeight, 120);
            verify(thumb.showsCover);
            compare(findChild(thumb, "cover").cacheHeight, 120);
            verify(!findChild(thumb, "coverPlaceholder").visible);
        }

        function test_theCoverThumbShowsThePlaceholderWithoutACover_data() {
            return [
                { "tag": "empty path", "path": "" },
                { "tag": "missing file", "path": "/nowhere/cover.jpg" }
            ];
        }

        function test_theCoverThumbShowsThePlaceholderWithoutACover(data) {
            const thumb = createTemporaryObject(coverThumb, root, { "imagePath": data.path, "size": 40 });
            verify(!thumb.showsCover);
            verify(findChild(thumb, "coverPlaceholder").visible);
            verify(!findChild(thumb, "cover").visible);
        }
    }
}
