import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the community controls on a gallery page (feed cards with and
// without photos in the grid's and the list's form, publication cards, the tag picker with five tags,
// the followed creators' rail, stars and the creator cards) at the three window sizes, into
// /tmp/brindlewick-shots/community, which must exist. Photos come from the fake backend through the
// web photo provider. Run under a display:
//   DISPLAY=:88 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/communitywidgets_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    CommunityWidgetsFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: galleryComponent

        Flickable {
            anchors.fill: parent
            contentHeight: gallery.implicitHeight + 40
            clip: true

            property alias rail: rail

            ColumnLayout {
                id: gallery

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                CreatorsYouFollowRail {
                    id: rail

                    Layout.fillWidth: true
                    services: fixture.services
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 12

                    Repeater {
                        model: root.feedItems

                        CommunityFeedCard {
                            required property var modelData
                            required property int index

                            width: Math.min(260, (gallery.width - 12) / 2)
                            item: modelData
                            saved: index === 1
                            compact: true
                            services: fixture.services
                        }
                    }
                }

                CommunityFeedCard {
                    Layout.preferredWidth: Math.min(420, gallery.width)
                    item: root.feedItems[0]
                    saved: false
                    compact: false
                    services: fixture.services
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 12

                    Repeater {
                        model: root.publications

                        CommunityCookbookCard {
                            required property var modelData

                            width: Math.min(220, (gallery.width - 12) / 2)
                            item: modelData
                            services: fixture.services
                        }
                    }
                }

                CommunityTagPicker {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                    tags: ["vegan", "gluten-free", "quick-meals", "mom-s-best", "soups"]
                    revision: 1
                }

                Row {
                    spacing: 16

                    StarRating {
                        rating: 3.5
                        count: 12
                    }
                    StarRating {
                        rating: 0
                        count: 0
                    }
                }

                Row {
                    spacing: 12

                    Repeater {
                        model: root.publications.slice(0, 2)

                        CreatorCookbookCard {
                            required property var modelData

                            width: 150
                            height: 190
                            item: modelData
                            services: fixture.services
                        }
                    }
                    StatItem {
                        value: "128"
                        label: "Followers"
                    }
                    CommunityImage {
                        width: 56
                        height: 56
                        publicationId: "p9"
                        photoPath: "none.png"
                        placeholderAsset: "qrc:/assets/images/none.png"
                        services: fixture.services
                    }
                    CommunityImage {
                        width: 56
                        height: 56
                        publicationId: "p9"
                        photoPath: "none.png"
                        services: fixture.services
                    }
                }
            }
        }
    }

    property var feedItems: []
    property var publications: []

    TestCase {
        name: "CommunityWidgetsShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/community/" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function test_shots() {
            fixture.addPhoto("p1", "covers/soup.png", 900, 600, "#b5651d");
            fixture.addPhoto("p2", "covers/pie.png", 900, 600, "#2e7d32");
            fixture.signIn();
            fixture.follow("ann", "Ann Lee", "");
            fixture.follow("bo", "bo", "");
            fixture.follow("cy", "Cy with a long name that wraps", "");
            const week = new Date(Date.now() - 2 * 86400000).toISOString();
            root.feedItems = [
                fixture.recipeItem(JSON.stringify({ id: "r1", title: "Tomato soup (for two)", imagePath: "covers/soup.png", prepTimeMinutes: 10, cookTimeMinutes: 25, servings: "4", downloadCount: 37, createdAt: week,
                    ingredients: [{ name: "tomatoes" }, { name: "Garnish", notes: "__header__" }, { name: "basil" }],
                    cookbook: { id: "p1", title: "Winter soups", kind: "cookbook", publisher: { name: "Ann" } } })),
                fixture.recipeItem(JSON.stringify({ id: "r2", title: "Apple pie", imagePath: "covers/pie.png", prepTimeMinutes: 90, cookTimeMinutes: 0,
                    cookbook: { id: "p2", title: "Pie", kind: "recipe", publisher: { name: "Bo" } } })),
                fixture.recipeItem(JSON.stringify({ id: "r3", title: "<b>x</b><img src=x>", createdAt: week, cookbook: { id: "p3", kind: "recipe" } })),
            ];
            root.publications = [
                fixture.publicationItem(JSON.stringify({ id: "p1", title: "Winter soups", imagePath: "covers/soup.png", recipeCount: 5, downloadCount: 0, tags: " vegan, quick", publisher: { id: "ann", name: "Ann" } })),
                fixture.publicationItem(JSON.stringify({ id: "p4", title: "A long cookbook title that takes two lines", recipeCount: 12, downloadCount: 3, publisher: { id: "x" } })),
                fixture.publicationItem(JSON.stringify({ id: "p2", title: "Pies", imagePath: "covers/pie.png", recipeCount: 1, tags: ",quick", publisher: { id: "bo", name: "Bo" } })),
            ];
            const page = createTemporaryObject(galleryComponent, root);
            tryVerify(() => page.rail.shown, 5000);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                resize(size[0], size[1]);
                wait(1200);
                shoot("gallery_" + size[0] + "x" + size[1]);
                page.contentY = Math.max(0, page.contentHeight - page.height);
                wait(300);
                shoot("gallery_end_" + size[0] + "x" + size[1]);
                page.contentY = 0;
            }
        }
    }
}
