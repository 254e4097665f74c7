/*
 * Drives a Router through go, push, pop, replace and guarded goes, and checks the stack it ends
 * with, the signals it sends and the pop handlers it calls. The stack is seen in two ways: as root
 * entries, each a lone page or a shell frame that can hold several pages, and as the flat list of
 * pages, bottom first. Comparing both shows in which frame a page landed, which the locations
 * alone can't tell. The later tests register coroutine checks with an UnsavedEditorGuard, whose
 * answer lets a guarded go through or stops it; QCoro::waitFor runs the event loop those checks
 * need.
 */
#include "app/router/router.h"
#include "tests/router/routertesting.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using testhelpers::locationsOf;

// Reduces the root entries to "shell" or "page". A frame counts once however many pages it holds:
// "/" with "/recipe/r1" pushed on it is still a single "shell".
QStringList shapeOf(const Router &router)
{
    QStringList shape;
    for (const RouterEntry &entry : router.entries()) {
        shape.append(entry.shell ? u"shell"_s : u"page"_s);
    }
    return shape;
}

TEST(Router, StartsOnTheSplashScreen)
{
    const Router router;
    EXPECT_EQ(router.location(), u"/splash"_s);
    EXPECT_EQ(router.pages().constFirst().screen, u"SplashScreen"_s);
    EXPECT_FALSE(router.canPop());
}

// Which signal a go sends depends on whether the shell frame at the bottom can stay: stackReplaced
// when the root entries change, shellStackReplaced when only the frame's pages do.
TEST(Router, GoReplacesTheStackAndKeepsTheShellFrame)
{
    Router router;
    QSignalSpy replaced(&router, &Router::stackReplaced);
    QSignalSpy shellReplaced(&router, &Router::shellStackReplaced);

    router.go(u"/"_s);
    EXPECT_EQ(shapeOf(router), QStringList { u"shell"_s });
    EXPECT_EQ(replaced.size(), 1);

    router.push(u"/recipe/r1"_s);
    router.push(u"/s/code1"_s);
    EXPECT_EQ(shapeOf(router), (QStringList { u"shell"_s, u"page"_s }));
    EXPECT_EQ(locationsOf(router), (QStringList { u"/"_s, u"/recipe/r1"_s, u"/s/code1"_s }));

    // A go to a shell route keeps the frame at the bottom (the sidebar stays) with only the new page.
    router.go(u"/planner"_s);
    EXPECT_EQ(shapeOf(router), QStringList { u"shell"_s });
    EXPECT_EQ(locationsOf(router), QStringList { u"/planner"_s });
    // The go to "/planner" counts here alone; stackReplaced stays at 1 until the go to "/transfer"
    // below makes it 2.
    EXPECT_EQ(shellReplaced.size(), 1);

    // A go to a top-level route leaves the shell.
    router.go(u"/transfer"_s);
    EXPECT_EQ(shapeOf(router), QStringList { u"page"_s });
    EXPECT_EQ(replaced.size(), 2);
}

// The target's route and the topmost entry together decide where a pushed page goes, so the order
// of these pushes matters: "/recipe/r1" joins the existing frame, while "/recipe/r2" comes after a
// root page and gets a second frame.
TEST(Router, PushOpensShellPagesInTheTopShellFrameAndOthersOnTheRoot)
{
    Router router;
    router.go(u"/"_s);
    QSignalSpy shellPushed(&router, &Router::shellPagePushed);
    QSignalSpy entryPushed(&router, &Router::entryPushed);

    router.push(u"/recipe/r1"_s);
    EXPECT_EQ(shellPushed.size(), 1);
    router.push(u"/family/join/c"_s);
    EXPECT_EQ(entryPushed.size(), 1);
    // Above a top-level page a shell route needs a frame of its own to be seen.
    router.push(u"/recipe/r2"_s);
    EXPECT_EQ(shapeOf(router), (QStringList { u"shell"_s, u"page"_s, u"shell"_s }));
    EXPECT_EQ(router.location(), u"/recipe/r2"_s);

    // A location without a route still opens a page, on the root navigator.
    router.push(u"/nowhere"_s);
    EXPECT_EQ(router.pages().constLast().routeName, QString());
    EXPECT_EQ(shapeOf(router).constLast(), u"page"_s);
}

TEST(Router, PopHandsTheResultToWhoPushed)
{
    Router router;
    router.go(u"/cookbooks"_s);
    QVariant received;
    int calls = 0;
    // The handler is given with the push and runs when that page is popped, with the value handed
    // to pop.
    router.push(u"/cookbook/c1/edit"_s, {}, [&](const QVariant &result) {
        received = result;
        ++calls;
    });
    ASSERT_TRUE(router.canPop());
    router.pop(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, QVariant(true));
    EXPECT_EQ(router.location(), u"/cookbooks"_s);

    // Nothing left to pop: nothing happens.
    router.pop();
    EXPECT_EQ(router.location(), u"/cookbooks"_s);
}

// Replacing may cross from a shell frame to the root or back, which changes the entries but not
// the number of pages. Each case starts from "/community" in a shell frame, so its expected
// locations begin there, except where that page itself is replaced.
TEST(Router, ReplaceSwapsTheTopPageAndKeepsTheStacksLength)
{
    struct Case
    {
        const char *name;
        QStringList pushed;
        QString replacement;
        QStringList shape;
        QStringList locations;
    };
    const QList<Case> cases {
        { "a shell page in its frame",
            { u"/community/p1"_s },
            u"/community/p1/recipe/r1"_s,
            { u"shell"_s },
            { u"/community"_s, u"/community/p1/recipe/r1"_s } },
        { "a top-level page on the root", { u"/transfer"_s }, u"/s/code1"_s, { u"shell"_s, u"page"_s }, { u"/community"_s, u"/s/code1"_s } },
        // A top-level page above the frame, in the place of the shell page it replaces.
        { "a shell page by a top-level one", { u"/community/p1"_s }, u"/transfer"_s, { u"shell"_s, u"page"_s }, { u"/community"_s, u"/transfer"_s } },
        // A shell page above a top-level page needs a frame of its own.
        { "a top-level page by a shell one", { u"/transfer"_s }, u"/community/p1"_s, { u"shell"_s, u"shell"_s }, { u"/community"_s, u"/community/p1"_s } },
        { "the only page", {}, u"/planner"_s, { u"shell"_s }, { u"/planner"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Router router(u"/community"_s);
        for (const QString &location : c.pushed) {
            router.push(location);
        }
        const qsizetype before = router.pages().size();
        // Created after the pushes, so it counts the replace alone. A replace that crosses between
        // frame and root must still report one change of location, not one for the page leaving
        // and another for the page coming.
        QSignalSpy changed(&router, &Router::locationChanged);
        router.replace(c.replacement);
        EXPECT_EQ(router.pages().size(), before);
        EXPECT_EQ(shapeOf(router), c.shape);
        EXPECT_EQ(locationsOf(router), c.locations);
        EXPECT_EQ(changed.size(), 1);
    }
}

// A replace within one navigator sends a single replaced signal, while one that crosses navigators
// is told as a pop followed by a push.
TEST(Router, ReplaceTellsEachStepOnce)
{
    Router router(u"/community"_s);
    router.push(u"/community/p1"_s);
    QSignalSpy shellReplaced(&router, &Router::shellPageReplaced);
    QSignalSpy entryReplaced(&router, &Router::entryReplaced);
    QSignalSpy pushed(&router, &Router::entryPushed);
    QSignalSpy popped(&router, &Router::shellPagePopped);

    router.replace(u"/community/p1/recipe/r1"_s);
    EXPECT_EQ(shellReplaced.size(), 1);

    router.push(u"/transfer"_s);
    router.replace(u"/s/code1"_s);
    EXPECT_EQ(entryReplaced.size(), 1);

    // Removes "/s/code1" from the root, so the shell page is on top again and the next replace has
    // to cross to the root. This pop takes away a root entry and therefore leaves the
    // shellPagePopped count alone.
    router.pop();
    router.replace(u"/transfer"_s);
    EXPECT_EQ(popped.size(), 1);
    // One push was the explicit "/transfer" above; the other is the second half of the crossing
    // replace.
    EXPECT_EQ(pushed.size(), 2);
}

// The pushing code waits for an answer, so its handler moves to the new page. It must not run at
// the replace itself, or the caller would be answered before the user has finished.
TEST(Router, TheReplacedPagesPopHandlerAnswersForTheNewPage)
{
    Router router(u"/community"_s);
    QVariant received;
    int calls = 0;
    router.push(u"/community/p1"_s, {}, [&](const QVariant &result) {
        received = result;
        ++calls;
    });
    router.replace(u"/community/p1/recipe/r1"_s);
    EXPECT_EQ(calls, 0);
    router.pop(u"saved"_s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, QVariant(u"saved"_s));
    EXPECT_EQ(router.location(), u"/community"_s);
}

// The extra is marked complete, which selects the full screen; had the replace dropped it, the
// same location would open the loader screen instead.
TEST(Router, ReplaceHandsTheExtraToTheNewRoute)
{
    Router router(u"/community"_s);
    router.push(u"/community/p1"_s);
    router.replace(u"/community/p1/recipe/r1"_s, QVariant::fromValue(CommunityRecipeRouteExtra { u"recipe"_s, true }));
    EXPECT_EQ(router.pages().constLast().screen, u"CommunityRecipeFullScreen"_s);
}

TEST(Router, APageRemovedByAGoNeverAnswers)
{
    Router router;
    router.go(u"/"_s);
    int calls = 0;
    router.push(u"/recipe/r1"_s, {}, [&](const QVariant &) { ++calls; });
    router.go(u"/shopping"_s);
    router.push(u"/recipe/r2"_s);
    // Popping a later page at the same depth shows that the old handler was dropped with its page
    // and not left behind for the next pop.
    router.pop();
    EXPECT_EQ(calls, 0);
}

TEST(Router, PopOrGoFallsBackWhenNothingCanBePopped)
{
    Router router;
    router.go(u"/"_s);
    router.push(u"/recipe/r1"_s);
    router.popOrGo(u"/"_s);
    EXPECT_EQ(locationsOf(router), QStringList { u"/"_s });

    // With the frame kept but only this page in it there is nothing to pop, so popOrGo takes its
    // second way and goes to "/".
    router.go(u"/recipe/gone"_s);
    router.popOrGo(u"/"_s);
    EXPECT_EQ(locationsOf(router), QStringList { u"/"_s });
}

// An editor's check that answers after a while, as a dialog would.
UnsavedEditorGuard::Check answerLater(bool answer, int *asked)
{
    // The captures live in the lambda object, not in the coroutine's frame, so whoever holds the
    // check must keep it alive until the task has finished. The counter is raised before the wait,
    // and thus counts questions, not answers.
    return [answer, asked]() -> QCoro::Task<bool> {
        ++*asked;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10ms);
        co_await timer;
        co_return answer;
    };
}

TEST(GuardedGo, GoesAtOnceWithoutAnEditor)
{
    Router router;
    // A guarded go needs a mounted view; without this line the location would stay at "/".
    router.setMounted(true);
    router.go(u"/"_s);
    QCoro::waitFor(router.guardedGo(u"/planner"_s));
    EXPECT_EQ(router.location(), u"/planner"_s);
}

TEST(GuardedGo, AnEditorThatKeepsTheUserBlocksTheGo)
{
    Router router;
    router.setMounted(true);
    router.go(u"/recipe/r1/edit"_s);
    QObject editor;
    int asked = 0;
    router.unsavedEditorGuard().registerCheck(&editor, answerLater(false, &asked));

    QCoro::waitFor(router.guardedGo(u"/planner"_s));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(router.location(), u"/recipe/r1/edit"_s);

    // Registering again for the same editor replaces its check. The count therefore goes from 1 to
    // 2 below, and not to 3.
    router.unsavedEditorGuard().registerCheck(&editor, answerLater(true, &asked));
    QCoro::waitFor(router.guardedGo(u"/planner"_s));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(router.location(), u"/planner"_s);
}

TEST(GuardedGo, NothingHappensWithoutAView)
{
    Router router;
    // A plain go works without a view, so the unchanged location below is due to the guarded go
    // alone.
    router.go(u"/"_s);
    QCoro::waitFor(router.guardedGo(u"/planner"_s));
    EXPECT_EQ(router.location(), u"/"_s);

    // The view can go away while the editor asks the user.
    router.setMounted(true);
    QObject editor;
    int asked = 0;
    router.unsavedEditorGuard().registerCheck(&editor, answerLater(true, &asked));
    // A QCoro task starts running when it is called, so the check's timer is already pending when
    // the view is unmounted in the next line. The go must look at the view again after the answer,
    // since the editor agrees to leave here.
    QCoro::Task<> going = router.guardedGo(u"/planner"_s);
    router.setMounted(false);
    QCoro::waitFor(going);
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST(UnsavedEditorGuard, AClosedEditorNoLongerBlocks)
{
    UnsavedEditorGuard guard;
    int asked = 0;
    auto editor = std::make_unique<QObject>();
    guard.registerCheck(editor.get(), answerLater(false, &asked));
    EXPECT_TRUE(guard.hasCheck());
    // Deleting the editor is enough to retire its check, with no call to clearCheck. Leaving is
    // then confirmed without asking, although the check would have answered false.
    editor.reset();
    EXPECT_FALSE(guard.hasCheck());
    EXPECT_TRUE(QCoro::waitFor(guard.confirmDiscardBeforeLeaving()));
    EXPECT_EQ(asked, 0);
}

// The guard holds one check, the latest registered. Clearing is tied to the owner, so an editor
// that closes late can't remove the check of the one opened after it; the false answer proves the
// second check is still there.
TEST(UnsavedEditorGuard, ClearingLeavesALaterEditorsCheck)
{
    UnsavedEditorGuard guard;
    int asked = 0;
    QObject first;
    QObject second;
    guard.registerCheck(&first, answerLater(true, &asked));
    guard.registerCheck(&second, answerLater(false, &asked));
    guard.clearCheck(&first);
    EXPECT_FALSE(QCoro::waitFor(guard.confirmDiscardBeforeLeaving()));

    guard.clearCheck(&second);
    EXPECT_FALSE(guard.hasCheck());
}

} // namespace
} // namespace bw
