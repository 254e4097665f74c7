import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The more screen by its object keys: the header signed out, while signing in and signed in (the name,
// the e-mail, the avatar by its rule, the initial), the groups and rows of the screens that are built,
// their counts and what a row does.
TestCase {
    id: testCase

    name: "MoreScreen"
    when: windowShown

    MoreFixture {
        id: fixture
    }

    Component {
        id: windowComponent

        Window {
            id: window

            readonly property alias more: more

            visible: true
            width: 400
            height: 800

            MoreScreen {
                id: more

                anchors.fill: parent
                services: fixture.services
            }
        }
    }

    function init() {
        fixture.signOut();
    }

    function named(parent, name) {
        const found = findChild(parent, name);
        verify(found, name);
        return found;
    }

    function shownScreen() {
        const window = createTemporaryObject(windowComponent, testCase);
        waitForRendering(window.more);
        return window.more;
    }

    // The visible rows of a group, top to bottom.
    function rowsOf(screen, group) {
        const rows = named(screen, "moreRows_" + group).rows;
        const shown = [];
        for (let i = 0; i < rows.length; ++i)
            shown.push(rows[i].objectName.replace("moreRow_", ""));
        return shown;
    }

    function test_signedOutTheGuestHasTheButton() {
        const screen = shownScreen();
        compare(named(screen, "moreProfileTitle").text, "Guest");
        compare(named(screen, "moreProfileSubtitle").text, "Sign in to sync & back up");
        const button = named(screen, "moreSignInGoogle");
        verify(button.visible);
        compare(named(button, "moreSignInLabel").text, "Continue with Google");
        compare(button.height, 46);
        verify(named(screen, "moreAvatarIcon").visible, "the person icon");
        verify(!named(screen, "moreAvatarInitial").visible);
    }

    function test_whileSigningInNoButtonAndNoTap() {
        const screen = shownScreen();
        fixture.startSigningIn();
        compare(named(screen, "moreProfileTitle").text, "Signing in…");
        verify(!named(screen, "moreSignInGoogle").visible);
        const header = named(screen, "moreProfileHeader");
        verify(!header.enabled);
        const before = fixture.location();
        mouseClick(header);
        compare(fixture.location(), before);
    }

    function test_signedInShowsTheAccount_data() {
        return [
            { tag: "named", name: "ana maria", email: "ana@example.org", avatar: "", title: "ana maria", initial: "A", picture: "" },
            { tag: "no name", name: "", email: "zoe@example.org", avatar: "", title: "zoe", initial: "Z", picture: "" },
            { tag: "avatar value", name: "", email: "b@x.org", avatar: "a1/b2.png", title: "b", initial: "B", picture: "https://api.example.org/v1/web/avatar/a1/b2.png" },
            { tag: "https avatar", name: "", email: "b@x.org", avatar: "https://cdn.example.org/b.png", title: "b", initial: "B", picture: "https://cdn.example.org/b.png" },
            { tag: "http avatar", name: "", email: "b@x.org", avatar: "http://cdn.example.org/b.png", title: "b", initial: "B", picture: "" }
        ];
    }
    function test_signedInShowsTheAccount(data) {
        const screen = shownScreen();
        fixture.signIn(data.name, data.email, data.avatar);
        compare(named(screen, "moreProfileTitle").text, data.title);
        compare(named(screen, "moreProfileSubtitle").text, data.email);
        verify(!named(screen, "moreSignInGoogle").visible);
        compare(String(named(screen, "moreAvatarPicture").source), data.picture);
        // No picture loads here (none of the addresses answers), so the initial shows.
        const initial = named(screen, "moreAvatarInitial");
        verify(initial.visible);
        compare(initial.text, data.initial);
        // Without figures the community card stays away.
        verify(!named(screen, "moreCommunityFigures").visible);
        // The header leads to the account screen.
        verify(named(screen, "moreProfileChevron").visible);
        const header = named(screen, "moreProfileHeader");
        verify(header.enabled);
        mouseClick(header);
        tryVerify(() => fixture.location() === "/settings/account", 5000, "the account screen");
    }

    function test_theGroupsHoldTheRowsOfBuiltScreens() {
        const screen = shownScreen();
        compare(named(screen, "moreGroup_library").text, "Library");
        compare(rowsOf(screen, "library"), ["allRecipes", "favorites", "cookbooks"]);
        compare(named(screen, "moreGroup_kitchen").text, "Kitchen");
        compare(rowsOf(screen, "kitchen"), ["pantryCooking", "pantry"]);
        compare(named(screen, "moreGroup_addRecipes").text, "Add recipes");
        compare(rowsOf(screen, "addRecipes"), ["importRecipe", "addBook", "importGuides", "transfer"]);
        compare(named(screen, "moreGroup_sharing").text, "Sharing & family");
        compare(rowsOf(screen, "sharing"), ["joinWithLink", "family", "inviteFriends"]);
        compare(named(screen, "moreRow_family").title, "Family Sharing");
        verify(named(screen, "moreRow_family").chevron);
        compare(named(screen, "moreGroup_app").text, "App");
        compare(rowsOf(screen, "app"), ["settings", "help"]);
        // The settings row opens the settings screen.
        named(screen, "moreRow_settings").clicked();
        tryCompare(App.router, "location", "/settings");
        App.router.go(App.router.homeLocation);

        const pantry = named(screen, "moreRow_pantry");
        compare(pantry.title, "My Pantry");
        compare(pantry.subtitle, "What you have on hand and always keep");
        verify(pantry.chevron);
        verify(!named(screen, "moreRow_importRecipe").chevron);
        verify(!named(screen, "moreRow_inviteFriends").chevron);
        compare(named(screen, "moreRow_allRecipes").title, "All recipes");
        compare(named(screen, "moreRow_favorites").title, "Favorites");
        compare(named(screen, "moreVersion").text, "Brindlewick v2.4.1");
    }

    function test_aRowWithoutCountHasNoTrailing() {
        const screen = shownScreen();
        // The test library is empty: no recipe, no favourite.
        const all = named(screen, "moreRow_allRecipes");
        tryCompare(all, "count", 0);
        compare(all.trailing, null);
        const cookbooks = named(screen, "moreRow_cookbooks");
        tryVerify(() => cookbooks.count > 0, 5000, "the cookbooks to be counted");
        verify(cookbooks.trailing !== null);
        verify(named(screen, "moreRowCount_cookbooks").visible);
    }

    function test_rowsPushTheirScreens_data() {
        return [
            { tag: "allRecipes", location: "/recipes" },
            { tag: "favorites", location: "/recipes/favorites" },
            { tag: "cookbooks", location: "/cookbooks" },
            { tag: "pantryCooking", location: "/pantry-cooking" },
            { tag: "pantry", location: "/pantry" },
            { tag: "addBook", location: "/cookbooks/add-book" },
            { tag: "importGuides", location: "/import-guides" },
            { tag: "help", location: "/help" }
        ];
    }
    function test_rowsPushTheirScreens(data) {
        const screen = shownScreen();
        screen.more.activate(data.tag);
        tryVerify(() => fixture.location() === data.location, 5000, data.location);
    }

    function test_inviteFriendsSharesTheInvitation() {
        const screen = shownScreen();
        const before = fixture.sharedCount;
        screen.activate("inviteFriends");
        fixture.refresh();
        tryVerify(() => {
            fixture.refresh();
            return fixture.sharedCount === before + 1;
        });
        compare(fixture.sharedText, fixture.invitation());
        compare(fixture.sharedSubject, "Brindlewick");
    }
}
