import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

Item {
    id: root

    width: 800
    height: 600

    // The fixtures are real files: a picture, an empty file and a file that is no picture.
    readonly property string fixtures: Qt.resolvedUrl("../fixtures/images/").toString().replace("file://", "")
    readonly property string photo: root.fixtures + "photo_64x48.png"

    Component {
        id: lookupComponent

        FakeImageUrlLookup {}
    }

    Component {
        id: urlsComponent

        ServerImageUrls {}
    }

    Component {
        id: imageComponent

        RecipeImage {
            width: 160
            height: 120
        }
    }

    Component {
        id: tileComponent

        RecipeTileView {
            width: 100
        }
    }

    TestCase {
        name: "RecipeImage"
        when: windowShown

        function makeImage(properties) {
            const image = createTemporaryObject(imageComponent, root, properties);
            verify(image);
            return image;
        }

        function makeUrls() {
            const lookup = createTemporaryObject(lookupComponent, root);
            const urls = createTemporaryObject(urlsComponent, root, {
                    "lookup": lookup
                });
            return {
                "lookup": lookup,
                "urls": urls
            };
        }

        function test_branches_data() {
            return [{
                    "tag": "server path",
                    "reference": "user42/photo.jpg",
                    "branch": RecipeImageChoice.Server
                }, {
                    "tag": "existing file",
                    "reference": root.photo,
                    "branch": RecipeImageChoice.File
                }, {
                    "tag": "missing file",
                    "reference": root.fixtures + "absent.jpg",
                    "branch": RecipeImageChoice.Fallback
                }, {
                    "tag": "empty file",
                    "reference": root.fixtures + "empty.jpg",
                    "branch": RecipeImageChoice.Fallback
                }, {
                    "tag": "web address",
                    "reference": "https://203.0.113.9/photo.jpg",
                    "branch": RecipeImageChoice.File
                }, {
                    "tag": "no reference",
                    "reference": "",
                    "branch": RecipeImageChoice.Fallback
                }];
        }

        function test_branches(data) {
            const image = makeImage({
                    "reference": data.reference,
                    "title": "Pasta"
                });
            compare(image.branch, data.branch);
        }

        function test_filePictureShowsWithoutTheFallback() {
            const image = makeImage({
                    "reference": root.photo,
                    "title": "Pasta"
                });
            tryCompare(image, "photoStatus", Image.Ready);
            verify(!image.showsFallback);
        }

        function test_webAddressShowsTheFallbackOnlyWhenItFails() {
            // A documentation address: the guard refuses it, so the load fails.
            const image = makeImage({
                    "reference": "https://192.0.2.1/photo.jpg",
                    "title": "Pasta"
                });
            compare(image.branch, RecipeImageChoice.File);
            verify(!image.showsFallback);
            tryCompare(image, "showsFallback", true, 20000);
            compare(image.photoStatus, Image.Error);
        }

        function test_unreadableFileShowsTheFallback() {
            // Taken as present by the cache, as a file deleted after its path was seen is.
            const image = makeImage({
                    "reference": root.fixtures + "not_a_picture.jpg",
                    "title": "Pasta"
                });
            compare(image.branch, RecipeImageChoice.File);
            tryCompare(image, "showsFallback", true);
        }

        function test_fallbacks_data() {
            return [{
                    "tag": "starter recipe",
                    "recipeId": "default_carbonara",
                    "title": "Carbonara",
                    "kind": RecipeImageChoice.Starter
                }, {
                    "tag": "title",
                    "recipeId": "r1",
                    "title": "Pasta",
                    "kind": RecipeImageChoice.Tile
                }, {
                    "tag": "blank title",
                    "recipeId": "r1",
                    "title": "  ",
                    "kind": RecipeImageChoice.Placeholder
                }];
        }

        function test_fallbacks(data) {
            const image = makeImage({
                    "recipeId": data.recipeId,
                    "title": data.title
                });
            compare(image.fallbackKind, data.kind);
            verify(image.showsFallback);
        }

        function test_twentyViewsOfOnePathLookItUpOnce() {
            const server = makeUrls();
            const views = [];
            for (let i = 0; i < 20; ++i)
                views.push(makeImage({
                        "reference": "user42/photo.jpg",
                        "title": "Pasta",
                        "urls": server.urls
                    }));
            compare(server.lookup.requests.length, 1);
            server.lookup.answer("user42/photo.jpg", "file://" + root.photo);
            tryCompare(views[0], "photoStatus", Image.Ready);
            verify(!views[0].showsFallback);
            for (let j = 1; j < 20; ++j)
                verify(views[j].showsFallback);
            // Made after the answer: shown at once, without a lookup.
            const later = makeImage({
                    "reference": "user42/photo.jpg",
                    "urls": server.urls
                });
            tryCompare(later, "photoStatus", Image.Ready);
            compare(server.lookup.requests.length, 1);
        }

        function test_anAnswerOfNoneIsNotKept() {
            const server = makeUrls();
            const first = makeImage({
                    "reference": "user42/photo.jpg",
                    "title": "Pasta",
                    "urls": server.urls
                });
            server.lookup.answer("user42/photo.jpg", "");
            verify(first.showsFallback);
            makeImage({
                    "reference": "user42/photo.jpg",
                    "urls": server.urls
                });
            compare(server.lookup.requests.length, 2);
        }

        function test_signedOutShowsTheFallback() {
            // The program's own lookup: nobody is signed in, so no address comes.
            const image = makeImage({
                    "reference": "user42/photo.jpg",
                    "title": "Pasta"
                });
            compare(image.branch, RecipeImageChoice.Server);
            wait(50);
            verify(image.showsFallback);
        }

        function test_aKeptAddressWhosePictureFailsIsAskedAgain() {
            const server = makeUrls();
            const first = makeImage({
                    "reference": "user42/photo.jpg",
                    "title": "Pasta",
                    "urls": server.urls
                });
            server.lookup.answer("user42/photo.jpg", "file://" + root.fixtures + "not_a_picture.jpg");
            tryCompare(first, "showsFallback", true);
            compare(first.photoStatus, Image.Error);
            makeImage({
                    "reference": "user42/photo.jpg",
                    "urls": server.urls
                });
            compare(server.lookup.requests.length, 2);
        }

        function test_tileGlyphWithoutABoundedHeight() {
            const tile = createTemporaryObject(tileComponent, root, {
                    "title": "Soup"
                });
            compare(tile.height, 0);
            compare(tile.contentSize, 40.32);
            tile.givenHeight = 20;
            compare(tile.contentSize, 18);
            tile.givenHeight = 400;
            compare(tile.contentSize, 72);
            tile.height = 100;
            compare(tile.contentSize, 42);
        }
    }
}
