/*
 * Feeds links to a DeepLinkDispatcher and reads the effect from the router's page stack and from
 * the captured DeepLink log lines. A table of links covers parsing, limits and what may be logged;
 * the tests after it cover behaviour over time: repeats, links parked during the splash, a
 * subscribed link source and the question put to an unsaved editor. Time comes from a fake clock,
 * except in the editor test, which runs real timers. The last tests check the links the
 * application builds itself and the recipe ids they can carry.
 */
#include "app/router/deeplinkdispatcher.h"
#include "app/router/routepaths.h"
#include "app/router/widgetlinks.h"
#include "app/utils/buildsettings.h"
#include "tests/router/routertesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakedeeplinksource.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// Pushed puts the route on top of the pages shown, Gone replaces the whole stack with it, and
// Ignored leaves the stack alone and writes one log line.
enum class Opened { Pushed, Gone, Ignored };

struct LinkCase
{
    const char *rule;
    QString link;
    Opened opened;
    QString route; // the route opened, or the ignored line's text after "[DeepLink] ignored "
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its rule instead
// of dumping the struct's bytes.
void PrintTo(const LinkCase &linkCase, std::ostream *out)
{
    *out << linkCase.rule;
}

using testhelpers::locationsOf;

// Starts with two pages on the stack, so that a push (three pages) and a tab switch (one page) can
// be told apart from a link that did nothing.
class Dispatch : public ::testing::Test
{
protected:
    Dispatch()
    {
        router.go(u"/"_s);
        router.push(u"/recipe/shown"_s);
    }

    QStringList shownBefore() const
    {
        return { u"/"_s, u"/recipe/shown"_s };
    }

    // The dispatcher is built from the router and the clock, so both have to be declared before
    // it.
    FakeClock clock { 1'000'000 };
    Router router;
    DeepLinkDispatcher dispatcher { router, clock };
};

class LinkRouting : public Dispatch, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkRouting, OpensTheLinksRoute)
{
    const LinkCase &expected = GetParam();
    // Has to exist before the link is handled, or the line written for an ignored link would be
    // missed.
    test::DiagnosticCapture log;
    dispatcher.handleLink(QUrl(expected.link));
    switch (expected.opened) {
    case Opened::Pushed:
        EXPECT_EQ(locationsOf(router), shownBefore() + QStringList { expected.route });
        break;
    case Opened::Gone:
        EXPECT_EQ(locationsOf(router), QStringList { expected.route });
        break;
    case Opened::Ignored:
        EXPECT_EQ(locationsOf(router), shownBefore());
        // The whole list is compared, so a second log line would fail the case as well.
        EXPECT_EQ(log.linesOf(u"DeepLink"), QStringList { u"[DeepLink] ignored "_s + expected.route });
        // Returns instead of breaking, because the check after the switch demands an empty log,
        // which holds only for links that opened.
        return;
    }
    EXPECT_TRUE(log.linesOf(u"DeepLink").isEmpty());
}

// Exactly the longest id accepted. The case that puts one more x in front reaches 201 characters
// and is ignored.
const QString longId = QString(200, u'x');

// For an opened link the last field is the route; for an ignored one it is the link as logged,
// which can differ from the input: RECIPE/a%20b is logged with a lower-case host, and query
// values, fragment and user information are gone. A bad servings value does not reject a link:
// with 0, 100 or "many" the recipe still opens, just without servings. A bad id or code does
// reject it.
INSTANTIATE_TEST_SUITE_P(DeepLinks,
    LinkRouting,
    ::testing::Values(LinkCase { "a recipe link with servings", u"brindlewick://recipe/abc?servings=4"_s, Opened::Pushed, u"/recipe/abc?servings=4"_s },
        LinkCase { "scheme and host in any case", u"BrindleWick://RECIPE/abc"_s, Opened::Pushed, u"/recipe/abc"_s },
        LinkCase { "a doubled slash is skipped", u"brindlewick://recipe//abc/"_s, Opened::Pushed, u"/recipe/abc"_s },
        LinkCase { "servings 0 are dropped", u"brindlewick://recipe/abc?servings=0"_s, Opened::Pushed, u"/recipe/abc"_s },
        LinkCase { "servings 100 are dropped", u"brindlewick://recipe/abc?servings=100"_s, Opened::Pushed, u"/recipe/abc"_s },
        LinkCase { "servings that are no number are dropped", u"brindlewick://recipe/abc?servings=many"_s, Opened::Pushed, u"/recipe/abc"_s },
        LinkCase { "the id is encoded again", u"brindlewick://recipe/caf%C3%A9(1)"_s, Opened::Pushed, u"/recipe/caf%C3%A9(1)"_s },
        LinkCase { "an id of 200 characters", u"brindlewick://recipe/"_s + longId, Opened::Pushed, u"/recipe/"_s + longId },
        LinkCase { "an id of 201 characters", u"brindlewick://recipe/x"_s + longId, Opened::Ignored, u"brindlewick://recipe/x"_s + longId },
        LinkCase { "an id with a space", u"brindlewick://RECIPE/a%20b"_s, Opened::Ignored, u"brindlewick://recipe/a%20b"_s },
        LinkCase { "an id with a hash", u"brindlewick://recipe/a%23b"_s, Opened::Ignored, u"brindlewick://recipe/a%23b"_s },
        LinkCase { "a recipe link with two segments", u"brindlewick://recipe/a/b"_s, Opened::Ignored, u"brindlewick://recipe/a/b"_s },
        LinkCase { "a shopping link switches the tab", u"brindlewick://shopping"_s, Opened::Gone, u"/shopping"_s },
        LinkCase { "a planner link switches the tab", u"brindlewick://planner/"_s, Opened::Gone, u"/planner"_s },
        LinkCase { "a shopping link with a segment", u"brindlewick://shopping/list1"_s, Opened::Ignored, u"brindlewick://shopping/list1"_s },
        LinkCase { "the grocery callback keeps its query",
            u"brindlewick://kroger-callback?code=a%2Bb&error="_s,
            Opened::Pushed,
            u"/kroger-callback?code=a%2Bb&error="_s },
        LinkCase { "the grocery callback without a query", u"brindlewick://kroger-callback"_s, Opened::Pushed, u"/kroger-callback"_s },
        LinkCase { "a share code by query", u"brindlewick://import?code=AB12"_s, Opened::Pushed, u"/s/AB12"_s },
        LinkCase { "a share code with trailing punctuation", u"brindlewick://s/AB12)."_s, Opened::Pushed, u"/s/AB12"_s },
        LinkCase { "a publication by query", u"brindlewick://community?id=pub-1"_s, Opened::Pushed, u"/community/pub-1"_s },
        LinkCase { "a publication by segment", u"brindlewick://community/pub-1"_s, Opened::Pushed, u"/community/pub-1"_s },
        LinkCase { "a family invite by path", u"brindlewick://family/join/F1a2B3c4"_s, Opened::Pushed, u"/family/join/F1a2B3c4"_s },
        LinkCase { "a family invite by query", u"brindlewick://family?code=F1a2B3c4"_s, Opened::Pushed, u"/family/join/F1a2B3c4"_s },
        LinkCase { "a code of two characters", u"brindlewick://family/join/F1"_s, Opened::Ignored, u"brindlewick://family/join/F1"_s },
        LinkCase { "a web path after an empty host", u"brindlewick:///app/s/AB12"_s, Opened::Pushed, u"/s/AB12"_s },
        // Without data the flag for compressed data means nothing, and the clip's route leaves it out.
        LinkCase { "a web clip",
            u"brindlewick://clip?url=https%3A%2F%2Fexample.org%2Fr&title=Soup%20pot&z=1"_s,
            Opened::Pushed,
            u"/clip?url=https%3A%2F%2Fexample.org%2Fr&title=Soup%20pot"_s },
        LinkCase { "a clip of a local page", u"brindlewick://clip?url=http%3A%2F%2F192.168.1.2%2Fr"_s, Opened::Ignored, u"brindlewick://clip?url="_s },
        LinkCase { "a share link on the web domain", u"https://"_s + buildsettings::webDomain.toString() + u"/app/s/Abc123"_s, Opened::Pushed, u"/s/Abc123"_s },
        LinkCase { "the creator page is no publication", u"brindlewick:///community/creator"_s, Opened::Ignored, u"brindlewick:///community/creator"_s },
        LinkCase { "another scheme", u"https://example.org/recipe/abc"_s, Opened::Ignored, u"https://example.org/recipe/abc"_s },
        // Codes that fail the pattern must not reach the log: a query keeps only its names.
        LinkCase { "query values stay out of the log",
            u"brindlewick://import?code=SECRET%20CODE&via=mail#frag"_s,
            Opened::Ignored,
            u"brindlewick://import?code=&via="_s },
        // The scanner answers the add-recipe sheet that pushed it; a link has nothing to hand its answer to.
        LinkCase { "no link opens the barcode scanner", u"brindlewick://scan-barcode"_s, Opened::Ignored, u"brindlewick://scan-barcode"_s },
        LinkCase { "nor does a web path to it", u"brindlewick:///app/scan-barcode"_s, Opened::Ignored, u"brindlewick:///app/scan-barcode"_s },
        LinkCase { "user information stays out of the log", u"brindlewick://me:pw@nowhere/x"_s, Opened::Ignored, u"brindlewick://nowhere/x"_s }));

// The window is measured from the last link that opened. The link at 4,000 ms is 4,000 after the
// first and opens; had the ignored one at 2,999 counted, the gap would be 1,001 and it would be
// dropped. The link at 7,000 is exactly 3,000 after the one at 4,000 and opens too, so a repeat is
// dropped only below three seconds.
TEST_F(Dispatch, TheSameLinkWithinThreeSecondsOpensOnce)
{
    const QUrl link(u"brindlewick://recipe/abc"_s);
    struct Step
    {
        qint64 atMillis;
        bool opens;
    };
    // An ignored repeat does not move the time of the last link, so every second one opens.
    const Step steps[] = { { 0, true }, { 2'000, false }, { 2'999, false }, { 4'000, true }, { 6'000, false }, { 7'000, true } };
    int opened = 0;
    for (const Step &step : steps) {
        clock.setMillis(1'000'000 + step.atMillis);
        dispatcher.handleLink(link);
        opened += step.opens ? 1 : 0;
        // The fixture's two pages are the base; each link that opens adds one, which ends at 5
        // pages after the three openings.
        EXPECT_EQ(router.pages().size(), 2 + opened) << "at " << step.atMillis << " ms";
    }
}

// The two equal links are only 1,000 ms apart, well inside the repeat window, yet both open: a
// link is compared with the one just before it, not with every recent one.
TEST_F(Dispatch, AnotherLinkInBetweenEndsTheRepeat)
{
    const QUrl recipe(u"brindlewick://recipe/abc"_s);
    dispatcher.handleLink(recipe);
    clock.advanceMillis(500);
    dispatcher.handleLink(QUrl(u"brindlewick://recipe/other"_s));
    clock.advanceMillis(500);
    dispatcher.handleLink(recipe);
    EXPECT_EQ(locationsOf(router), (shownBefore() + QStringList { u"/recipe/abc"_s, u"/recipe/other"_s, u"/recipe/abc"_s }));
}

// One slot holds the parked route, so the shopping link replaces the recipe link. Parking stores
// the route already resolved, and the stack stays as it was.
TEST_F(Dispatch, DuringTheSplashOnlyTheLastLinkIsParked)
{
    dispatcher.setNavigationDeferred(true);
    dispatcher.handleLink(QUrl(u"brindlewick://recipe/first"_s));
    dispatcher.handleLink(QUrl(u"brindlewick://shopping"_s));
    EXPECT_EQ(locationsOf(router), shownBefore());
    EXPECT_EQ(dispatcher.pendingLinkTarget(), u"/shopping"_s);

    // The splash takes the parked route before it ends, so ending opens nothing more.
    EXPECT_EQ(dispatcher.takePendingLinkTarget(), u"/shopping"_s);
    // Taking the route emptied the slot. Without that, ending the deferral would open /shopping a
    // second time.
    dispatcher.setNavigationDeferred(false);
    EXPECT_FALSE(dispatcher.pendingLinkTarget());
    EXPECT_EQ(locationsOf(router), shownBefore());
}

// Here nobody takes the parked route, so ending the deferral opens it itself and empties the slot.
// It is pushed just as it would have been without the splash, with its servings kept.
TEST_F(Dispatch, ALinkParkedWhenTheSplashGoesAwayEarlyIsOpened)
{
    dispatcher.setNavigationDeferred(true);
    dispatcher.handleLink(QUrl(u"brindlewick://recipe/abc?servings=2"_s));
    dispatcher.setNavigationDeferred(false);
    EXPECT_FALSE(dispatcher.pendingLinkTarget());
    EXPECT_EQ(locationsOf(router), shownBefore() + QStringList { u"/recipe/abc?servings=2"_s });

    // Links act at once again after the deferral; this one replaces all three pages.
    dispatcher.handleLink(QUrl(u"brindlewick://planner"_s));
    EXPECT_EQ(locationsOf(router), QStringList { u"/planner"_s });
}

TEST_F(Dispatch, SubscribingDeliversWaitingLinksAndReportsStreamErrors)
{
    test::DiagnosticCapture log;
    FakeDeepLinkSource source;
    // Delivered before anyone listens, so the source keeps it and hands it over on subscribing.
    source.deliver(QUrl(u"brindlewick://recipe/launch"_s));
    dispatcher.subscribe(source);
    // An error on the stream is logged but does not end the subscription: the link delivered next
    // still opens.
    source.reportStreamError(u"socket closed"_s);
    source.deliver(QUrl(u"brindlewick://recipe/later"_s));
    EXPECT_EQ(locationsOf(router), (shownBefore() + QStringList { u"/recipe/launch"_s, u"/recipe/later"_s }));
    EXPECT_EQ(log.linesOf(u"DeepLink"), QStringList { u"[DeepLink] stream error: socket closed"_s });

    dispatcher.unsubscribe();
    source.deliver(QUrl(u"brindlewick://recipe/after"_s));
    // The page on top is still the later one, so the link sent after unsubscribing had no effect.
    EXPECT_EQ(router.location(), u"/recipe/later"_s);
}

// A source that cannot start costs one log line and nothing else: subscribe returns normally, and
// a link delivered afterwards does not reach the router.
TEST_F(Dispatch, AFailedSubscriptionCarriesOnWithoutLinks)
{
    test::DiagnosticCapture log;
    FakeDeepLinkSource source;
    source.failStart(u"no socket"_s);
    dispatcher.subscribe(source);
    source.deliver(QUrl(u"brindlewick://recipe/abc"_s));
    EXPECT_EQ(locationsOf(router), shownBefore());
    EXPECT_EQ(log.linesOf(u"DeepLink"), QStringList { u"[DeepLink] init failed: no socket"_s });
}

// A tab link replaces the whole stack and would take an open editor with it, so the guard is asked
// first. The answer arrives later, which is why the stack is checked twice: right after the link,
// and again once the answer is in.
TEST(TabLinks, AskTheUnsavedEditorGuardBeforeSwitching)
{
    struct Case
    {
        const char *rule;
        QString link;
        bool leave;
        QStringList stack;
    };
    const QStringList editing { u"/"_s, u"/recipe/r1/edit"_s };
    const Case cases[] = {
        { "an editor whose user stays keeps the shopping link out", u"brindlewick://shopping"_s, false, editing },
        { "an editor whose user stays keeps the planner link out", u"brindlewick://planner"_s, false, editing },
        { "an editor whose user leaves lets the shopping link through", u"brindlewick://shopping"_s, true, { u"/shopping"_s } },
        { "an editor whose user leaves lets the planner link through", u"brindlewick://planner"_s, true, { u"/planner"_s } },
    };
    // Router, dispatcher and guard check are new for each case, so no answer or page carries over
    // to the next.
    for (const Case &c : cases) {
        FakeClock clock { 1'000'000 };
        Router router;
        DeepLinkDispatcher dispatcher { router, clock };
        router.go(u"/"_s);
        router.push(u"/recipe/r1/edit"_s);
        // The editor's user answers after a moment, as with a dialog.
        QObject editor;
        int asked = 0;
        // The count goes up before the first suspension. The value of leave is read after it, from
        // the lambda's own captures, so the registered check has to stay alive until the timer has
        // fired.
        router.unsavedEditorGuard().registerCheck(&editor, [leave = c.leave, askedCount = &asked]() -> QCoro::Task<bool> {
            ++*askedCount;
            QTimer dialog;
            dialog.setSingleShot(true);
            dialog.start(5ms);
            co_await dialog;
            co_return leave;
        });

        dispatcher.handleLink(QUrl(c.link));
        EXPECT_EQ(locationsOf(router), editing) << c.rule << ": nothing moves while the user is asked";
        // Waits 30 ms against the dialog's 5, and waitFor keeps the event loop running meanwhile,
        // so the dialog timer can fire and the suspended switch can finish.
        QTimer settle;
        settle.setSingleShot(true);
        settle.start(30ms);
        QCoro::waitFor(qCoro(settle).waitForTimeout());

        // Exactly one question per link, whichever way the user answers.
        EXPECT_EQ(asked, 1) << c.rule;
        EXPECT_EQ(locationsOf(router), c.stack) << c.rule;
    }
}

// Building follows the same limits as reading: servings of 100 or 0 are left out of the link, and
// an id is percent-encoded, so "a b%" becomes a%20b%25. The last check goes through both
// directions, from id and servings to a link and back to the route that routepaths gives for them.
TEST(WidgetLinks, BuildTheApplicationsOwnLinks)
{
    EXPECT_EQ(widgetlinks::recipe(u"abc"_s, 4).toString(QUrl::FullyEncoded), u"brindlewick://recipe/abc?servings=4"_s);
    EXPECT_EQ(widgetlinks::recipe(u"abc"_s, 100).toString(QUrl::FullyEncoded), u"brindlewick://recipe/abc"_s);
    EXPECT_EQ(widgetlinks::recipe(u"abc"_s, 0).toString(QUrl::FullyEncoded), u"brindlewick://recipe/abc"_s);
    EXPECT_EQ(widgetlinks::recipe(u"a b%"_s).toString(QUrl::FullyEncoded), u"brindlewick://recipe/a%20b%25"_s);
    EXPECT_EQ(widgetlinks::shopping().toString(), u"brindlewick://shopping"_s);
    EXPECT_EQ(widgetlinks::planner().toString(), u"brindlewick://planner"_s);
    EXPECT_EQ(widgetlinks::routeFor(widgetlinks::recipe(u"é(1)"_s, 99)), routepaths::recipe(u"é(1)"_s, 99));
}

// The limits match those for incoming links: 1 to 200 characters, without spaces, slashes,
// question marks or hashes. Among the less visible cases, a no-break space, a backslash and the
// control character U+001F are refused, while U+007F is accepted.
TEST(WidgetLinks, RecipeIdsThatLinksCanCarry)
{
    struct Case
    {
        QString id;
        bool valid;
    };
    const Case cases[] = {
        { u"default_carbonara"_s, true },
        { QString(200, u'a'), true },
        { QString(201, u'a'), false },
        { QString(), false },
        { u"a b"_s, false },
        { u"a\u00a0b"_s, false },
        { u"a/b"_s, false },
        { u"a\\b"_s, false },
        { u"a?b"_s, false },
        { u"a#b"_s, false },
        { u"a\u001fb"_s, false },
        { u"a\u007fb"_s, true },
        { u"recipe_1700000000000"_s, true },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(widgetlinks::isValidRecipeId(c.id), c.valid) << c.id.toStdString();
    }
}

} // namespace
} // namespace bw
