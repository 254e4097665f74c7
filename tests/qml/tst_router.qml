import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

TestCase {
    id: testCase

    name: "Router"
    width: 800
    height: 600
    when: windowShown

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: viewComponent

        AppRouterView {
            anchors.fill: parent
        }
    }

    function showRouter() {
        const router = createTemporaryObject(routerComponent, testCase);
        const view = createTemporaryObject(viewComponent, testCase, { "router": router });
        verify(view !== null, "the router view could not be created");
        return { "router": router, "view": view };
    }

    function test_startsOnTheSplashPlaceholder() {
        const shown = showRouter();
        verify(shown.router.mounted);
        compare(shown.view.currentPage.screen, "SplashScreen");
        compare(shown.view.currentPage.routeName, "splash");
    }

    function test_pushShowsThePlaceholderWithTheRoutesArguments() {
        const shown = showRouter();
        shown.router.go("/");
        const home = shown.view.currentPage;
        compare(home.screen, "HomeScreen");

        shown.router.push("/recipe/abc?servings=4");
        const recipe = shown.view.currentPage;
        compare(recipe.screen, "RecipeScreen");
        compare(recipe.routeName, "recipe");
        compare(recipe.location, "/recipe/abc?servings=4");
        compare(recipe.routeArguments.id, "abc");
        compare(recipe.routeArguments.servings, 4);
        compare(recipe.argumentLines, ["embedded: false", "id: \"abc\"", "servings: 4"]);
        verify(recipe.StackView.view !== null && recipe.StackView.view.depth === 2, "the recipe is pushed on the shell's stack");

        // Back shows the same home page again, not a new one.
        shown.router.pop();
        tryCompare(shown.view, "currentPage", home);
        verify(!shown.router.canPop);
    }

    function test_topLevelPagesCoverTheShellAndPopHandsBackTheResult() {
        const shown = showRouter();
        shown.router.go("/cookbooks");
        let result = null;
        shown.router.push("/s/code%201", undefined, function (popped) { result = popped; });
        const share = shown.view.currentPage;
        compare(share.screen, "ShareViewerScreen");
        compare(share.routeArguments.code, "code 1");

        shown.router.pop(true);
        compare(result, true);
        tryCompare(shown.view.currentPage, "screen", "CookbooksScreen");
    }

    function test_aFullScreenDialogRisesAndSinksBack() {
        const shown = showRouter();
        shown.router.go("/");
        shown.router.push("/clip?url=https%3A%2F%2Fexample.org");
        const dialog = shown.view.currentPage;
        compare(dialog.screen, "ClipImportScreen");
        compare(dialog.routeArguments.url, "https://example.org");
        tryCompare(dialog, "y", 0);

        shown.router.pop();
        tryCompare(shown.view.currentPage, "screen", "HomeScreen");
    }

    function test_goToAShellRouteKeepsTheShellFrame() {
        const shown = showRouter();
        shown.router.go("/");
        shown.router.push("/transfer");
        shown.router.go("/planner");
        tryCompare(shown.view.currentPage, "screen", "PlannerScreen");
        compare(shown.router.pages.length, 1);
    }

    function test_aLocationWithoutRouteShowsOnlyItself() {
        const shown = showRouter();
        shown.router.push("/nowhere?x=1");
        const page = shown.view.currentPage;
        compare(page.screen, "");
        compare(page.location, "/nowhere?x=1");
        compare(page.argumentLines, []);
    }

    // The help screen's FAQs and import guides entries push pages that the router serves; the guides'
    // transfer card pushes the transfer screen above them. Pages reach the application's router
    // (App.router), so each is handed the test's.
    function test_theHelpPagesAreServedByTheRouter() {
        const shown = showRouter();
        shown.router.go("/help");
        const help = shown.view.currentPage;
        verify(help instanceof HelpSupportScreen);
        help.router = shown.router;

        help.entries.activate("faq");
        tryVerify(() => shown.view.currentPage instanceof FaqScreen);
        compare(shown.router.location, "/faq");
        compare(shown.view.currentPage.pages.depth, 1);
        compare(shown.view.currentPage.pages.currentItem.guide, undefined, "the list, not a how-to");
        shown.router.pop();
        tryCompare(shown.view, "currentPage", help);

        help.entries.activate("importGuides");
        tryVerify(() => shown.view.currentPage instanceof ImportGuidesScreen);
        const guides = shown.view.currentPage;
        compare(shown.router.location, "/import-guides");
        guides.router = shown.router;
        findChild(guides, "transferCard").clicked();
        compare(shown.router.location, "/transfer");
        tryCompare(shown.view.currentPage, "screen", "TransferScreen");
        shown.router.pop();
        tryCompare(shown.view, "currentPage", guides);
    }

    // The pantry screens open their how-to alone; back leaves it at once.
    function test_theFaqOpensOneHowToAlone() {
        const shown = showRouter();
        shown.router.go("/help");
        shown.router.push("/faq?howTo=pantry");
        tryVerify(() => shown.view.currentPage instanceof FaqScreen);
        const faq = shown.view.currentPage;
        tryCompare(faq.pages, "depth", 1);
        compare(faq.pages.currentItem.guide.id, "pantry");
        faq.router = shown.router;
        faq.goBack();
        compare(shown.router.location, "/help");
    }
}
