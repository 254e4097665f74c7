import QtQuick
import QtTest
import Brindlewick

TestCase {
    id: testCase

    name: "SplashScreen"
    width: 1000
    height: 700
    when: windowShown

    Component {
        id: splashComponent

        SplashScreen {
            anchors.fill: parent
            router: App.router
            links: App.links
            textScale: 1
            playing: false
        }
    }

    function init() {
        App.router.go("/splash");
    }

    // A splash whose time the test sets.
    function heldSplash() {
        const splash = createTemporaryObject(splashComponent, testCase);
        verify(splash !== null, "the splash screen could not be created");
        return splash;
    }

    function test_endsAtHomeAfterItsTime() {
        const splash = heldSplash();
        splash.viewModel.elapsed = 2799;
        wait(50);
        compare(App.router.location, "/splash");
        verify(!splash.viewModel.finished);

        splash.viewModel.elapsed = 2800;
        compare(App.router.homeLocation, "/");
        tryCompare(App.router, "location", App.router.homeLocation);
        verify(splash.viewModel.finished);
    }

    function test_playsByItselfToHome() {
        const splash = heldSplash();
        splash.playing = true;
        wait(1500);
        compare(App.router.location, "/splash");
        tryCompare(App.router, "location", App.router.homeLocation, 5000);
    }

    function test_removedEarlyItNavigatesNowhere() {
        const splash = heldSplash();
        splash.viewModel.elapsed = 1000;
        splash.destroy();
        wait(50);
        compare(App.router.location, "/splash");
    }

    function test_cardFollowsTheTimeline_data() {
        return [
            { tag: "at the start", elapsed: 0, title: 0, tagline: 0, sparkles: false, card: 1 },
            { tag: "everything in", elapsed: 2000, title: 1, tagline: 1, sparkles: true, card: 1 },
            { tag: "faded out at the end", elapsed: 2800, title: 1, tagline: 1, sparkles: true, card: 0 },
        ];
    }

    function test_cardFollowsTheTimeline(data) {
        const splash = heldSplash();
        splash.viewModel.elapsed = data.elapsed;
        const title = findChild(splash, "title");
        const tagline = findChild(splash, "tagline");
        const card = findChild(splash, "card");
        fuzzyCompare(title.opacity, data.title, 0.01);
        fuzzyCompare(tagline.opacity, data.tagline, 0.01);
        compare(splash.viewModel.sparklesShown, data.sparkles);
        fuzzyCompare(card.opacity, data.card, 0.01);
    }

    function test_sparklesKeepTheirPlacesInEveryRun() {
        const first = heldSplash();
        first.viewModel.elapsed = 1800;
        const places = first.viewModel.sparkleRects;
        first.destroy();
        const second = heldSplash();
        second.viewModel.elapsed = 1800;
        compare(second.viewModel.sparkleRects.length, 8);
        for (let index = 0; index < places.length; ++index)
            compare(second.viewModel.sparkleRects[index], places[index]);
    }
}
