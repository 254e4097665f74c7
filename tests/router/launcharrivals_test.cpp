/*
 * Follows what a program start hands over, from the command-line argument to the place where it
 * ends. An argument becomes an item, the item a link, and the dispatcher turns the link into a
 * pushed route, a fileArrived signal or one diagnostic line. The first test checks the argument
 * functions alone; the Arrival fixture runs the whole chain against a real temporary folder, a
 * router and a fake clock. Its last two tests call the dispatcher directly, to check waiting files
 * and a dispatcher without a file filter.
 */
#include "app/platform/launchitems.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "tests/router/routertesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The second parameter of itemOfArgument is the folder that relative paths are resolved against,
// so the results do not depend on where the tests run.
TEST(LaunchItems, ArgumentsBecomeLinksOrFileUris)
{
    struct Case
    {
        const char *rule;
        QString argument;
        QString item;
    };
    // Against "/work" the path "sub/../b.cook" is also cleaned, to /work/b.cook. A single letter
    // before a colon counts as part of a file name, so "c:recipe.mxp" becomes a file, while
    // "javascript:" is left alone here and is dropped only later by the dispatcher.
    const Case cases[] = {
        { "a link stays as it is", u"brindlewick://recipe/r1"_s, u"brindlewick://recipe/r1"_s },
        { "another scheme too", u"javascript:alert(1)"_s, u"javascript:alert(1)"_s },
        { "a file URI too", u"file:///tmp/a.mxp"_s, u"file:///tmp/a.mxp"_s },
        { "an absolute path becomes a file URI", u"/tmp/my recipes/a.mxp"_s, u"file:///tmp/my%20recipes/a.mxp"_s },
        { "a relative path is made absolute", u"sub/../b.cook"_s, u"file:///work/b.cook"_s },
        { "a drive letter is no scheme", u"c:recipe.mxp"_s, u"file:///work/c:recipe.mxp"_s },
        { "an empty argument stays empty", QString(), QString() },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(launchitems::itemOfArgument(c.argument, u"/work"_s), c.item) << c.rule;
    }
    EXPECT_EQ(launchitems::itemsOfArguments({ u"brindlewick"_s, u"--gapplication-service"_s, u"brindlewick://planner"_s, u"-x"_s, u"./-x"_s }, u"/"_s),
        (QStringList { u"brindlewick://planner"_s, u"file:///-x"_s }));
    EXPECT_TRUE(launchitems::isServiceStart({ u"brindlewick"_s, u"--gapplication-service"_s }));
    EXPECT_FALSE(launchitems::isServiceStart({ u"brindlewick"_s, u"brindlewick://planner"_s }));
    // An empty refusal means accepted. The limit itself is still allowed, and one byte more is
    // refused.
    EXPECT_TRUE(launchitems::refusalOf(QString(launchitems::maximumItemBytes, u'a')).isEmpty());
    EXPECT_FALSE(launchitems::refusalOf(QString(launchitems::maximumItemBytes + 1, u'a')).isEmpty());
    // Counted as the UTF-8 that travels: half as many characters of two bytes each are too many.
    EXPECT_FALSE(launchitems::refusalOf(QString(launchitems::maximumItemBytes / 2 + 1, u'é')).isEmpty());
}

// Dropped and Refused are checked alike, with no route, no file and one line written; they differ
// in the wording of that line.
enum class Arrives { Route, File, Dropped, Refused };

struct ArrivalCase
{
    const char *rule;
    // An argument as a start gets it; paths below the fixture's folder begin with "@/".
    QString argument;
    Arrives arrives;
    // The route, the file below the folder, or the text after "[DeepLink] " of the one line written.
    QString outcome;
};

void PrintTo(const ArrivalCase &arrivalCase, std::ostream *out)
{
    *out << arrivalCase.rule;
}

// Also serves the plain TEST_F tests below, which have no parameter and so must not call GetParam.
class Arrival : public ::testing::TestWithParam<ArrivalCase>
{
protected:
    Arrival()
    {
        const QDir dir(folder.path());
        // All three files get the same content, so the different result for notes.pages can only
        // come from its name.
        for (const char *name : { "recipe.mxp", "export.paprikarecipes", "notes.pages" }) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("@@@@@ Now You're Cooking! Export Format\n");
        }
        // A folder and a device under a known recipe extension: the name passes the filter, so
        // what the path really leads to has to decide. The link to recipe.mxp ends at a regular
        // file and is accepted, the one to /dev/null is not.
        EXPECT_TRUE(dir.mkdir(u"box.mxp"_s));
        EXPECT_TRUE(QFile::link(dir.filePath(u"recipe.mxp"_s), dir.filePath(u"linked.cook"_s)));
        EXPECT_TRUE(QFile::link(u"/dev/null"_s, dir.filePath(u"device.mxp"_s)));
        // Has to be set before a file is handed over, since a dispatcher without this filter opens
        // none.
        dispatcher.setOpenableFiles(&fileimport::hasKnownExtension);
    }

    QString expand(QString text) const
    {
        return text.replace(u"@/"_s, folder.path() + u'/');
    }

    QTemporaryDir folder;
    FakeClock clock { 1'000'000 };
    Router router { u"/"_s };
    // Built from the router and the clock, so it has to be declared after both: members are
    // initialised in the order of declaration.
    DeepLinkDispatcher dispatcher { router, clock };
};

TEST_P(Arrival, GoesOneWay)
{
    const ArrivalCase &expected = GetParam();
    // The spy and the log capture have to exist before the link is handled, or they would miss
    // what it sets off.
    QSignalSpy files(&dispatcher, &DeepLinkDispatcher::fileArrived);
    test::DiagnosticCapture log;
    dispatcher.handleLink(launchitems::linkOfItem(launchitems::itemOfArgument(expand(expected.argument), folder.path())));

    // The first location is the "/" the router starts with. Without it the list holds only what
    // the link pushed and is empty if nothing was.
    const QStringList pushed = testhelpers::locationsOf(router).mid(1);
    switch (expected.arrives) {
    case Arrives::Route:
        EXPECT_EQ(pushed, QStringList { expected.outcome });
        EXPECT_TRUE(files.isEmpty());
        EXPECT_TRUE(log.linesOf(u"DeepLink").isEmpty());
        break;
    case Arrives::File:
        EXPECT_TRUE(pushed.isEmpty());
        // Stops the test on a wrong count, because the next line reads the first signal and there
        // has to be one.
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.constFirst().constFirst().toString(), expand(expected.outcome));
        EXPECT_TRUE(log.linesOf(u"DeepLink").isEmpty());
        break;
    case Arrives::Dropped:
    case Arrives::Refused:
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_TRUE(files.isEmpty());
        // Comparing the whole list also makes sure that no second line was written.
        EXPECT_EQ(log.linesOf(u"DeepLink"), QStringList { u"[DeepLink] "_s + expand(expected.outcome) });
        break;
    }
}

// The expected lines show what reaches the log: the value of "code" is cut from the web address,
// and the refused item is not repeated. That item has 21 characters in front of its 1,048,576
// letters and so is just over the limit.
INSTANTIATE_TEST_SUITE_P(Arrivals,
    Arrival,
    ::testing::Values(ArrivalCase { "a recipe link opens its screen", u"brindlewick://recipe/r1"_s, Arrives::Route, u"/recipe/r1"_s },
        ArrivalCase { "an encoded slash stays in the id", u"brindlewick://recipe/x%2Fedit"_s, Arrives::Dropped, u"ignored brindlewick://recipe/x%2Fedit"_s },
        ArrivalCase { "a dot segment climbs nowhere", u"brindlewick://recipe/../settings"_s, Arrives::Dropped, u"ignored brindlewick://recipe/../settings"_s },
        ArrivalCase { "a web address with a code", u"https://example.com/a?code=x"_s, Arrives::Dropped, u"ignored https://example.com/a?code="_s },
        ArrivalCase { "script", u"javascript:alert(1)"_s, Arrives::Dropped, u"ignored javascript:alert(1)"_s },
        ArrivalCase { "a recipe file by path", u"@/recipe.mxp"_s, Arrives::File, u"@/recipe.mxp"_s },
        ArrivalCase { "a recipe file by URI", u"file://@/export.paprikarecipes"_s, Arrives::File, u"@/export.paprikarecipes"_s },
        ArrivalCase { "a relative path", u"recipe.mxp"_s, Arrives::File, u"@/recipe.mxp"_s },
        ArrivalCase { "a link to a recipe file", u"@/linked.cook"_s, Arrives::File, u"@/linked.cook"_s },
        ArrivalCase { "a file of another kind", u"@/notes.pages"_s, Arrives::Dropped, u"ignored file://@/notes.pages"_s },
        ArrivalCase { "a folder", u"@/box.mxp"_s, Arrives::Dropped, u"ignored file://@/box.mxp"_s },
        ArrivalCase { "a device", u"@/device.mxp"_s, Arrives::Dropped, u"ignored file://@/device.mxp"_s },
        ArrivalCase { "a missing file", u"@/gone.mxp"_s, Arrives::Dropped, u"ignored file://@/gone.mxp"_s },
        ArrivalCase { "a file on another host", u"file://elsewhere/recipe.mxp"_s, Arrives::Dropped, u"ignored file://elsewhere/recipe.mxp"_s },
        ArrivalCase {
            "an item over 1 MiB", u"brindlewick://recipe/"_s + QString(1024 * 1024, u'a'), Arrives::Refused, u"refused an item of more than 1 MiB"_s }));

// While navigation is deferred nothing is signalled, and every file is kept, not just the latest.
TEST_F(Arrival, DuringTheSplashFilesWaitForItsEnd)
{
    QSignalSpy files(&dispatcher, &DeepLinkDispatcher::fileArrived);
    dispatcher.setNavigationDeferred(true);
    dispatcher.handleLink(QUrl::fromLocalFile(folder.filePath(u"recipe.mxp"_s)));
    clock.advanceMillis(10);
    dispatcher.handleLink(QUrl::fromLocalFile(folder.filePath(u"export.paprikarecipes"_s)));
    EXPECT_TRUE(files.isEmpty());
    // No event loop runs here, so both signals have to be sent within this call, in the order of
    // arrival.
    dispatcher.setNavigationDeferred(false);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).constFirst().toString(), folder.filePath(u"recipe.mxp"_s));
    EXPECT_EQ(files.at(1).constFirst().toString(), folder.filePath(u"export.paprikarecipes"_s));
}

TEST_F(Arrival, WithoutAFilterNoFileOpens)
{
    // A second dispatcher that was given no filter. The file exists and has a known extension, so
    // the missing filter alone keeps it closed, and one line is written about it.
    DeepLinkDispatcher bare(router, clock);
    QSignalSpy files(&bare, &DeepLinkDispatcher::fileArrived);
    const test::DiagnosticCapture log;
    bare.handleLink(QUrl::fromLocalFile(folder.filePath(u"recipe.mxp"_s)));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 1);
}

} // namespace
} // namespace bw
