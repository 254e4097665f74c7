import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of each panel of the family join screen at the three window sizes
// into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/familyjoin_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Component {
        id: pageComponent

        FamilyJoinScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: fixtureComponent

        FamilyJoinFixture {}
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    TestCase {
        name: "FamilyJoinShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            const smiths = { familyName: "Smiths", ownerName: "Alice", memberCount: 3, maxMembers: 5 };
            const states = [
                ["signin", null],
                ["generic", { unsupported: true }],
                ["member", Object.assign({ alreadyMember: true }, smiths)],
                ["other", Object.assign({ currentFamilyName: "The Joneses of Westmoreland Avenue" }, smiths)],
                ["full", { familyName: "Smiths", memberCount: 5, maxMembers: 5, isFull: true }],
                ["ready", smiths],
                ["invalid", { error: "notFound" }],
                ["expired", { error: "sessionExpired" }],
                ["network", { error: "network" }],
                ["failed", { error: "other" }]
            ];
            const sizes = [[1280, 840], [800, 700], [400, 800], [400, 300]];
            for (const [name, answer] of states) {
                for (const [w, h] of sizes) {
                    root.Window.window.width = w;
                    root.Window.window.height = h;
                    root.width = w;
                    root.height = h;
                    const fixture = createTemporaryObject(fixtureComponent, root);
                    fixture.signedIn = answer !== null;
                    if (answer !== null)
                        fixture.answerPreview(answer);
                    const page = createTemporaryObject(pageComponent, root, {
                        services: fixture.services,
                        router: createTemporaryObject(routerComponent, root),
                        routeArguments: { "code": "ab12cd34" }
                    });
                    tryVerify(() => !page.model.loading);
                    wait(100);
                    shoot("familyjoin-" + name + "-" + w + "x" + h);
                    page.destroy();
                    fixture.destroy();
                    wait(50);
                }
            }
        }
    }
}
