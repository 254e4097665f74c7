/*
 * Tests the state behind the community publish wizard: the pure rules it draws on, its opening and
 * form, and whole publish runs against a fake backend. Most fixture tests seed a library, open a
 * wizard, wait for its opening reads, then publish and compare the wizard's texts with what the
 * backend received. Progress lives in one notifier on the device, outside the wizard, so tests can
 * write it directly to imitate another run and can still read it after a wizard is destroyed.
 * Order matters: faults and refusals are set before the request they should hit, and signal spies
 * before the call they observe.
 */
#include "app/ui/screens/community/publish/communitypublishstate.h"

#include "app/database/executor.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/ui/screens/community/publish/publishwizardrules.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/publishroutes.h"
#include "tests/ui/screens/community/communityfeeddevice.h"
#include "tests/ui/screens/community/publish/publishlibrary.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using community::PublishProgress;
using test::PublishLibrary;

// The wizard on one device over the fake backend on loopback TLS, with a real library file to publish
// from and real photo files. The run's waits are recorded (and held when a test says so).
class PublishWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests start signed in as the account whose id is used as publisherId for the
        // publications they add. The sign-in gate test has to sign out first.
        device.signInAs(u"ana"_s);
    }

    // The same folder is passed to the seeding.
    QString photoFolder() const
    {
        return device.folders.folders().documents + u"/images"_s;
    }

    // Must run before open(). Uses ASSERT, which only returns from this helper, so a failed wait
    // marks the test as failed but does not stop its body.
    void seed(PublishLibrary::Options options = {})
    {
        PublishLibrary::seed(device.databases.database(), photoFolder(), device.clock.nowLocal(), options);
        // The watched list has read the library once it holds the seeded cookbooks.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            // The list is an empty optional until its first read, so both the presence and the
            // size are checked. Tests that count tiles straight after opening depend on this wait.
            const std::optional<QList<Cookbook>> &listed = device.databases.allCookbooks().value();
            return listed && listed->size() == 5;
        }));
    }

    // A wizard as the page makes it, opened and past its first frame.
    std::unique_ptr<CommunityPublishState> open(
        const QString &recipe = {}, const QString &republish = {}, const QString &cookbook = {}, const QString &initialCookbookId = {})
    {
        // The services and the four inputs go in before start(), so the opening runs with them in
        // place. The wizard keeps a pointer into the device, so it must be destroyed before the
        // fixture; the tests hold it in a local for that reason.
        auto wizard = std::make_unique<CommunityPublishState>();
        wizard->setServices(&device.screens);
        wizard->setRecipe(recipe);
        wizard->setRepublish(republish);
        wizard->setCookbook(cookbook);
        wizard->setInitialCookbookId(initialCookbookId);
        wizard->start();
        return wizard;
    }

    // The opening's read of the own publication has answered.
    static void waitForPublication(CommunityPublishState &wizard)
    {
        // Either outcome ends the wait, since a read that fails makes the details unavailable
        // instead of editable. Waiting for editable alone would run into the timeout in the
        // failing case.
        EXPECT_TRUE(QTest::qWaitFor([&wizard] { return wizard.detailsEditable() || wizard.detailsUnavailable(); }));
    }

    void showFirstFrame(CommunityPublishState &wizard)
    {
        // Runs the event loop until the preselection has been read. Before this call a wizard
        // still shows step 1, which lets a test check the state on both sides of the first frame.
        QCoro::waitFor(wizard.readPreselection());
    }

    // The wizard on step 2 with the cookbook chosen.
    std::unique_ptr<CommunityPublishState> configured(const QString &cookbookId)
    {
        // Passes the cookbook as the page's query would. It needs a cookbook with at least five
        // live recipes, as a smaller one is refused and leaves the wizard on step 1.
        std::unique_ptr<CommunityPublishState> wizard = open({}, {}, cookbookId);
        showFirstFrame(*wizard);
        EXPECT_EQ(wizard->step(), 2);
        return wizard;
    }

    // Every progress the process-wide value took, from now on.
    QList<std::optional<PublishProgress>> followProgress()
    {
        // The list is shared between the fixture and the connected lambda, so it lives as long as
        // either needs it. A second call starts a new list, while the earlier connection goes on
        // filling its own.
        auto seen = std::make_shared<QList<std::optional<PublishProgress>>>();
        QObject::connect(&device.publishProgress, &community::PublishProgressNotifier::changed, &device.bannerHost, [this, seen] {
            seen->append(device.publishProgress.value());
        });
        m_seen = seen;
        return {};
    }
    // Folds runs of the same stage into one entry, so the result does not depend on how many steps
    // a stage reports: uploading 0/6 to 6/6 gives a single "uploading". An empty progress appears
    // as "none".
    QStringList stagesSeen() const
    {
        QStringList stages;
        for (const std::optional<PublishProgress> &progress : *m_seen) {
            const QString stage = progress ? progress->stage : u"none"_s;
            if (stages.isEmpty() || stages.last() != stage) {
                stages.append(stage);
            }
        }
        return stages;
    }

    // Dismisses until no banner is left, because another may follow the one dismissed. Needed
    // where one test checks several banners in turn, or an old one could pass for the new.
    void clearBanners()
    {
        while (device.snackbar.current()) {
            device.snackbar.dismissCurrent();
        }
    }

    // No banner gives a null string. QString treats null and empty as equal, so tests may compare
    // with QString() or an empty text alike.
    QString banner() const
    {
        const SnackbarBanner *current = device.snackbar.current();
        return current ? current->message() : QString();
    }

    // The requests that publish recipes. An empty list is how the tests prove that a run stopped
    // before anything was published.
    QList<test::LoggedRequest> posts() const
    {
        return device.backend.requestsTo("POST", u"/v1/community"_s);
    }
    // Counts upload requests, not stored photos. Tests about what is sent again compare the stored
    // paths instead.
    int uploads() const
    {
        return int(device.backend.requestsTo("POST", u"/v1/images/community-upload"_s).size());
    }

    void publishAndWait(CommunityPublishState &wizard)
    {
        QCoro::waitFor(wizard.publish());
    }

    test::CommunityFeedDevice device;
    // Starts as an empty list and not as null, so stagesSeen() can be called even when
    // followProgress() was not.
    std::shared_ptr<QList<std::optional<PublishProgress>>> m_seen = std::make_shared<QList<std::optional<PublishProgress>>>();
};

// The pure rules.

struct IndicatorCase
{
    // The sentence printed when the case fails.
    const char *rule;
    bool singleRecipe;
    // The wizard's step, 1 to 3, not the place in the indicator: a single recipe on step 2 stands
    // on the first of its two circles.
    int step;
    // "c" circle, "-" connector; upper case filled, "*" after a circle: bordered.
    QString row;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IndicatorCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IndicatorCase &indicatorCase, std::ostream *out)
{
    *out << indicatorCase.rule;
}

// Turns the items into text so that a whole row is compared at once and a failure can be read.
// Three steps with the second current give "C=C*-c".
QString drawn(const QList<publishwizard::StepIndicatorItem> &items)
{
    QString row;
    for (const publishwizard::StepIndicatorItem &item : items) {
        // A filled connector is drawn as "=", since "-" has no upper case.
        row += item.circle ? (item.filled ? u'C' : u'c') : (item.filled ? u'=' : u'-');
        if (item.bordered) {
            row += u'*';
        }
    }
    return row;
}

class StepIndicatorRows : public ::testing::TestWithParam<IndicatorCase>
{
};

TEST_P(StepIndicatorRows, DrawTheStepsDoneAndTheCurrentOne)
{
    const IndicatorCase &expected = GetParam();
    // Two rules are tested as a chain: the first turns the wizard's step into a number of steps
    // and a current one, the second lays out circles and connectors from these.
    const publishwizard::IndicatorPosition position = publishwizard::indicatorPosition(expected.singleRecipe, expected.step);
    EXPECT_EQ(drawn(publishwizard::stepIndicatorItems(position.steps, position.current)), expected.row);
}

INSTANTIATE_TEST_SUITE_P(PublishWizardRules,
    StepIndicatorRows,
    ::testing::Values(IndicatorCase { "a cookbook starts on the first of three", false, 1, u"C*-c-c"_s },
        IndicatorCase { "a cookbook's configure step fills the first line only", false, 2, u"C=C*-c"_s },
        IndicatorCase { "a cookbook's publish step fills everything", false, 3, u"C=C=C*"_s },
        IndicatorCase { "a single recipe configures on the first of two", true, 2, u"C*-c"_s },
        IndicatorCase { "a single recipe publishing fills both", true, 3, u"C=C*"_s },
        // The wizard's step 1 never shows for a single recipe, but the indicator stays within its steps.
        IndicatorCase { "a single recipe's step is kept within its two", true, 1, u"C*-c"_s }));

TEST(PublishWizardRules, TagListsDropEmptyPartsAndSpaces)
{
    struct Case
    {
        std::optional<QString> text;
        QStringList tags;
    };
    // " vegan , ,quick," splits into four parts, of which the blank and the empty one are dropped
    // and the others trimmed. Missing and empty text both give no tags. Duplicates are kept, so
    // "a,a" stays two tags.
    for (const Case &row :
        { Case { std::nullopt, {} }, Case { u""_s, {} }, Case { u" vegan , ,quick,"_s, { u"vegan"_s, u"quick"_s } }, Case { u"a,a"_s, { u"a"_s, u"a"_s } } }) {
        EXPECT_EQ(publishwizard::tagList(row.text), row.tags) << row.text.value_or(u"(none)"_s).toStdString();
    }
}

TEST(PublishWizardRules, EditedDetailsAreSentOnlyWhenSomethingChanged)
{
    // The stored values are deliberately untidy: a trailing space, no description and a space
    // after the comma. The comparison must see through all three, or opening a republish would
    // already count as an edit.
    const publishwizard::PublishedDetails published { .title = u"Breads "_s, .description = std::nullopt, .tags = u"baking, vegan"_s };
    const QStringList tags { u"baking"_s, u"vegan"_s };
    // Trimmed equal values are no change.
    EXPECT_FALSE(publishwizard::editedDetails(published, u" Breads"_s, u"  "_s, tags));
    // One changed field sends all three. The values go out trimmed and the tags joined by a bare
    // comma, so "baking, vegan" becomes "baking,vegan".
    const std::optional<community::PublicationDetails> described = publishwizard::editedDetails(published, u"Breads"_s, u" Crusty "_s, tags);
    ASSERT_TRUE(described);
    EXPECT_EQ(*described, (community::PublicationDetails { u"Breads"_s, u"Crusty"_s, u"baking,vegan"_s }));
    EXPECT_EQ(publishwizard::editedDetails(published, u"Breads"_s, {}, { u"vegan"_s })->tagsText, u"vegan"_s);
    // A blank title is never sent.
    EXPECT_FALSE(publishwizard::editedDetails(published, u"  "_s, u"Crusty"_s, tags));
}

TEST(PublishWizardRules, TheDescriptionStopsAtTwoThousandUtf16Units)
{
    // An emoji is two units, as the field's counter counts it.
    const QString emoji = u"\U0001F35E"_s;
    QString text;
    // 1001 emoji make 2002 units, one emoji over the limit. Cut to 2000 units, exactly 1000 whole
    // emoji remain and no surrogate pair is split.
    for (int index = 0; index < 1001; ++index) {
        text += emoji;
    }
    EXPECT_EQ(publishwizard::limitedDescription(text).size(), 2000);
    EXPECT_EQ(publishwizard::limitedDescription(u"short"_s), u"short"_s);
}

// Opening and the first two steps.

TEST_F(PublishWizardTest, TilesWaitForTheirCountsAndTakeOnlyFiveLiveRecipes)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = open();
    CookbookTilesModel &tiles = *wizard->cookbooks();
    // Needs no wait, because seed() returned only after the watched list held all five cookbooks.
    ASSERT_EQ(tiles.count(), 5);
    // Until its count arrives a tile reads as too small.
    const int thirty = tiles.indexOf(PublishLibrary::thirty);
    // Has to be checked before the event loop runs again, as the counts arrive later than the
    // tiles.
    EXPECT_FALSE(tiles.row(thirty).eligible);
    EXPECT_EQ(tiles.row(thirty).subtitle, u"0 recipes (need 5+)"_s);

    // Waits for one tile only. The rows below are then read without another wait, so the test
    // counts on all counts having arrived together.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles.row(thirty).eligible; }));
    struct Expected
    {
        QString id;
        bool eligible;
        QString subtitle;
    };
    // The limit is tested from both sides, five and four. The cookbook with a trashed recipe shows
    // 4, since only live recipes count.
    for (const Expected &row : { Expected { PublishLibrary::five, true, u"5 recipes"_s },
             Expected { PublishLibrary::four, false, u"4 recipes (need 5+)"_s },
             Expected { PublishLibrary::fiveTrashed, false, u"4 recipes (need 5+)"_s },
             Expected { PublishLibrary::thirty, true, u"30 recipes"_s } }) {
        const CookbookTile tile = tiles.row(tiles.indexOf(row.id));
        EXPECT_EQ(tile.eligible, row.eligible) << row.id.toStdString();
        EXPECT_EQ(tile.subtitle, row.subtitle) << row.id.toStdString();
    }
    EXPECT_EQ(wizard->step(), 1);
}

TEST_F(PublishWizardTest, APreselectedCookbookIsChosenAsATapWouldChooseIt)
{
    seed();
    struct Case
    {
        const char *rule;
        QString query;
        QString shareSheet;
        int step;
        QString title;
        QString banner;
    };
    // In the last case the query names a cookbook that would be refused with a banner. Reaching
    // step 2 without one proves that the share sheet's choice replaced it and was not merely tried
    // second.
    for (const Case &row : { Case { "five recipes go to step 2", PublishLibrary::five, {}, 2, u"Five Breads"_s, {} },
             Case { "four are refused with their count", PublishLibrary::four, {}, 1, {}, u"Need at least 5 recipes to publish (has 4)"_s },
             Case { "a recipe in the trash does not count", PublishLibrary::fiveTrashed, {}, 1, {}, u"Need at least 5 recipes to publish (has 4)"_s },
             Case { "a missing cookbook stays silently", u"nothing"_s, {}, 1, {}, {} },
             Case { "the share sheet's cookbook wins", PublishLibrary::four, PublishLibrary::thirty, 2, u"Thirty Dinners"_s, {} } }) {
        // The cases share one device, so the refusal of an earlier row would otherwise still be
        // showing in the next.
        clearBanners();
        std::unique_ptr<CommunityPublishState> wizard = open({}, {}, row.query, row.shareSheet);
        // The first frame shows step 1 whatever follows.
        EXPECT_EQ(wizard->step(), 1) << row.rule;
        showFirstFrame(*wizard);
        EXPECT_EQ(wizard->step(), row.step) << row.rule;
        EXPECT_EQ(wizard->title(), row.title) << row.rule;
        EXPECT_EQ(banner(), row.banner) << row.rule;
    }
    std::unique_ptr<CommunityPublishState> breads = open({}, {}, PublishLibrary::five);
    showFirstFrame(*breads);
    EXPECT_EQ(breads->description(), u"Crusty loaves"_s);
    EXPECT_EQ(breads->recipesSummary(), u"5 recipes will be published"_s);
    // Three circles and the two connectors between them.
    EXPECT_EQ(breads->indicatorItems().size(), 5);
    EXPECT_TRUE(breads->backToChooseVisible());
    breads->backToChoose();
    EXPECT_EQ(breads->step(), 1);
    // The form keeps its values until another cookbook is chosen.
    EXPECT_EQ(breads->title(), u"Five Breads"_s);
}

TEST_F(PublishWizardTest, ASingleRecipeOpensOnItsConfigureStepOrClosesWhenItIsGone)
{
    seed();
    std::unique_ptr<CommunityPublishState> single = open(u"bread-2"_s);
    showFirstFrame(*single);
    EXPECT_EQ(single->step(), 2);
    EXPECT_TRUE(single->singleRecipeMode());
    EXPECT_EQ(single->title(), u"Brioche"_s);
    EXPECT_EQ(single->description(), QString());
    EXPECT_EQ(single->recipesSummary(), u"1 recipes will be published"_s);
    EXPECT_EQ(single->appBarTitle(), u"Publish recipe"_s);
    EXPECT_FALSE(single->backToChooseVisible());
    // Two circles and one connector, as a single recipe has no choosing step. For the same reason
    // there is no way back to step 1.
    EXPECT_EQ(single->indicatorItems().size(), 3);

    // This recipe is in the trash, which the wizard treats as gone: it asks to be closed and never
    // leaves step 1.
    std::unique_ptr<CommunityPublishState> trashed = open(u"cake-5"_s);
    // The spy is attached before the first frame, because the request to close is emitted while
    // the preselection is being read.
    QSignalSpy closing(trashed.get(), &CommunityPublishState::closeRequested);
    showFirstFrame(*trashed);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(banner(), u"Something went wrong"_s);
    EXPECT_EQ(trashed->step(), 1);
}

TEST_F(PublishWizardTest, TheSignInGateFollowsTheAccount)
{
    seed();
    QCoro::waitFor(device.session.service().signOut());
    std::unique_ptr<CommunityPublishState> wizard = open({}, {}, PublishLibrary::five);
    EXPECT_FALSE(wizard->signedIn());
    EXPECT_EQ(wizard->appBarTitle(), u"Publish Cookbook"_s);
    // The opening runs signed out too.
    showFirstFrame(*wizard);
    EXPECT_EQ(wizard->step(), 2);
    // Created after the opening, so it counts only the sign-in that follows.
    QSignalSpy told(wizard.get(), &CommunityPublishState::signedInChanged);
    device.signInAs(u"ana"_s);
    EXPECT_EQ(told.count(), 1);
    EXPECT_TRUE(wizard->signedIn());
    // The step was already 2 while signed out, but the title kept its general wording. It follows
    // the step only once there is an account.
    EXPECT_EQ(wizard->appBarTitle(), u"Configure Publication"_s);

    wizard->openSettings();
    EXPECT_EQ(device.router.location(), u"/settings"_s);
}

// A republish starts from what was published last.
TEST_F(PublishWizardTest, ARepublishTakesItsSwitchesFromTheSnapshotElseFromThePublication)
{
    seed();
    const QString withPhotos = device.backend.admin().addPublication({ .title = u"Old Breads"_s,
        .description = u"Published crust"_s,
        .publisherId = u"ana"_s,
        .status = u"published"_s,
        .tags = u"baking, bread"_s,
        .imageCount = 4 });
    const QString withoutPhotos
        = device.backend.admin().addPublication({ .title = u"Plain"_s, .publisherId = u"ana"_s, .status = u"published"_s, .imageCount = 0 });
    // The server holds 7 images while the snapshot saved below says no photos. The two disagree on
    // purpose, so that the result shows which one was used.
    const QString snapshotted
        = device.backend.admin().addPublication({ .title = u"Snap"_s, .publisherId = u"ana"_s, .status = u"published"_s, .imageCount = 7 });
    device.publishRecords.saveSnapshot(snapshotted, { .contentHash = QString(64, u'a'), .includePhotos = false, .includeNotes = true });

    struct Case
    {
        const char *rule;
        QString id;
        bool failFetch;
        bool photos;
        bool notes;
        bool unavailable;
    };
    // Without a snapshot, photos follow the image count: 4 gives on, 0 gives off. Notes cannot be
    // told from a publication and stay off. When the read fails too, photos are on and notes off.
    for (const Case &row : { Case { "the snapshot's switches win over the server's photos", snapshotted, false, false, true, false },
             Case { "without a snapshot a publication with photos keeps them", withPhotos, false, true, false, false },
             Case { "without a snapshot a publication without photos has them off", withoutPhotos, false, false, false, false },
             Case { "a failed read and no snapshot keep the defaults", withPhotos, true, true, false, true } }) {
        if (row.failFetch) {
            // Set before the wizard opens, since the opening sends the request. It fails only the
            // next one, so other cases are not affected.
            device.backend.failNext(u"/v1/community/me/publications"_s, test::Fault::status(500));
        }
        std::unique_ptr<CommunityPublishState> wizard = open({}, row.id, PublishLibrary::five);
        // Until the read has answered, the details cannot be edited, even in the cases where it
        // will succeed.
        EXPECT_FALSE(wizard->detailsEditable()) << row.rule;
        showFirstFrame(*wizard);
        waitForPublication(*wizard);
        EXPECT_EQ(wizard->includePhotos(), row.photos) << row.rule;
        EXPECT_EQ(wizard->includeNotes(), row.notes) << row.rule;
        EXPECT_EQ(wizard->detailsUnavailable(), row.unavailable) << row.rule;
        EXPECT_EQ(wizard->detailsEditable(), !row.unavailable) << row.rule;
        EXPECT_EQ(wizard->step(), 2) << row.rule;
    }

    // The publication's details win over the cookbook's whichever arrives last.
    std::unique_ptr<CommunityPublishState> wizard = open({}, withPhotos, PublishLibrary::five);
    showFirstFrame(*wizard);
    waitForPublication(*wizard);
    EXPECT_EQ(wizard->title(), u"Old Breads"_s);
    EXPECT_EQ(wizard->description(), u"Published crust"_s);
    EXPECT_EQ(wizard->tags(), (QStringList { u"baking"_s, u"bread"_s }));
    EXPECT_FALSE(wizard->editedDetails());
    wizard->setDescription(u"New crust"_s);
    EXPECT_EQ(wizard->editedDetails(), (community::PublicationDetails { u"Old Breads"_s, u"New crust"_s, u"baking,bread"_s }));
    // Typing the old text back removes the edit again: the form is compared with the published
    // values and does not remember that it was touched.
    wizard->setDescription(u"Published crust"_s);
    EXPECT_FALSE(wizard->editedDetails());
}

// Starting.

TEST_F(PublishWizardTest, ABlankTitleDoesNothingAndLeavesTheProgressAlone)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // A finished earlier run with recognisable numbers. Had the refused publish touched the
    // progress even briefly and cleared it, this value would be lost.
    const PublishProgress earlier { .stage = u"done"_s, .done = 6, .total = 6 };
    device.publishProgress.setValue(earlier);
    // Spaces only count as blank, like an empty title.
    wizard->setTitle(u"   "_s);
    publishAndWait(*wizard);
    EXPECT_EQ(device.publishProgress.value(), earlier);
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_FALSE(wizard->publishing());
    EXPECT_TRUE(posts().isEmpty());
}

TEST_F(PublishWizardTest, OutsideSubRecipesAreOfferedAndADismissedSheetLeavesNoPhantomPublish)
{
    // Photos are left out so that the run has nothing to upload and the test deals with the
    // recipes alone.
    seed({ .outsideLinks = true, .photos = false });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    const PublishProgress earlier { .stage = u"error"_s, .message = u"older"_s };
    device.publishProgress.setValue(earlier);

    // An empty optional stands for a dismissed sheet, as opposed to an answer with a list of ids.
    device.subRecipeAnswer = [](const QStringList &) { return std::nullopt; };
    publishAndWait(*wizard);
    ASSERT_EQ(device.subRecipesAsked.size(), 1);
    EXPECT_EQ(device.subRecipesAsked.first().size(), 5);
    // Given up before the run: the progress is what it was, nothing is published, step 2 stays.
    EXPECT_EQ(device.publishProgress.value(), earlier);
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_FALSE(wizard->publishing());
    EXPECT_TRUE(posts().isEmpty());

    // Picks one of the five offered, so the request must carry the cookbook's five recipes and
    // this one, six in all. The summary still speaks of 5, as it counts the cookbook's own.
    device.subRecipeAnswer = [](const QStringList &) { return std::optional(QStringList { u"stock"_s }); };
    publishAndWait(*wizard);
    const QList<test::LoggedRequest> sent = posts();
    ASSERT_EQ(sent.size(), 1);
    const Json &body = *sent.first().json;
    QStringList titles;
    for (const Json &recipe : body.at("recipes")) {
        titles.append(QString::fromStdString(recipe.at("title").get<std::string>()));
    }
    EXPECT_EQ(titles, (QStringList { u"Baguette"_s, u"Brioche"_s, u"Focaccia"_s, u"Rye"_s, u"Sourdough"_s, u"Stock"_s }));
    EXPECT_EQ(wizard->recipesSummary(), u"5 recipes will be published"_s);
    // QUuid gives a null id for text it cannot parse, so this checks the form of the key as well
    // as its presence.
    EXPECT_FALSE(QUuid::fromString(QString::fromStdString(body.at("publishKey").get<std::string>())).isNull());
}

TEST_F(PublishWizardTest, TheScreenGoneBeforeTheSheetAnswersPutsTheProgressBack)
{
    seed({ .outsideLinks = true, .photos = false });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // The wizard is destroyed inside its own question, and the answer accepts every recipe. That
    // nothing is published is therefore due to the missing screen and not to a refusal.
    device.subRecipeAnswer = [&wizard](const QStringList &ids) {
        wizard.reset();
        return std::optional(ids);
    };
    // The wizard pointer is null once the sheet has answered, so nothing after this line may use
    // it.
    QCoro::Task<> publishing = wizard->publish();
    QCoro::waitFor(std::move(publishing));
    // There was no progress before this publish, so putting it back means an empty value.
    EXPECT_FALSE(device.publishProgress.value());
    EXPECT_TRUE(posts().isEmpty());
}

TEST_F(PublishWizardTest, WithoutChosenTagsThePreparationsShowAfterTryAgainButARepublishKeepsItsOwn)
{
    seed({ .photos = false, .tags = true });
    device.backend.publishing().publishImmediately();
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // Kept from before the run, to show that the tags changing from within also raises the
    // revision.
    const int revision = wizard->tagsRevision();
    publishAndWait(*wizard);
    ASSERT_EQ(wizard->progressView(), CommunityPublishState::Done);
    wizard->tryAgain();
    EXPECT_EQ(wizard->tags(), (QStringList { u"bread"_s, u"baking"_s, u"vegan"_s, u"quick"_s, u"party"_s }));
    EXPECT_GT(wizard->tagsRevision(), revision);
    EXPECT_EQ(wizard->tagsSummary(), u"5 tags"_s);

    const QString own
        = device.backend.admin().addPublication({ .title = u"Breads"_s, .publisherId = u"ana"_s, .status = u"published"_s, .tags = u"sourdough"_s });
    std::unique_ptr<CommunityPublishState> republish = open({}, own, PublishLibrary::five);
    // Here the publication is awaited before the preselection, the reverse of the switches test,
    // so both orders of arrival are covered.
    waitForPublication(*republish);
    showFirstFrame(*republish);
    publishAndWait(*republish);
    ASSERT_EQ(republish->progressView(), CommunityPublishState::Done);
    // The library would yield the same five tags as above, yet the republish keeps the single tag
    // it was published with.
    EXPECT_EQ(republish->tags(), QStringList { u"sourdough"_s });
}

TEST_F(PublishWizardTest, APreparationThatFailsShowsItsErrorInsteadOfGivingUp)
{
    seed({ .photos = false });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // The steps cannot be read any more.
    QCoro::waitFor(device.databases.database().run([](Executor &executor) { executor.execute(u"DROP TABLE steps"_s); }));
    publishAndWait(*wizard);
    ASSERT_TRUE(device.publishProgress.value());
    EXPECT_EQ(device.publishProgress.value()->stage, u"error"_s);
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Failed);
    EXPECT_FALSE(wizard->errorText().isEmpty());
    // The error must bring its own text; the fallback is for errors without a message.
    EXPECT_NE(wizard->errorText(), u"Unknown error"_s);
    EXPECT_EQ(wizard->step(), 3);
    // Retry is on only in the test where photos failed after a finished preparation. Here the
    // preparation itself failed.
    EXPECT_FALSE(wizard->retryEnabled());
    EXPECT_TRUE(posts().isEmpty());
}

// The run.

TEST_F(PublishWizardTest, APublishWithPhotosShowsEveryStageAndTheReviewBanner)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // Connected after the opening, so that only the stages of this run are collected.
    followProgress();
    std::optional<QString> uploadingText;
    device.beforeWait = {};
    // The uploading texts exist only during the run and are gone when publish() returns, so they
    // are checked from inside the signal. The wizard is the context object, which ends the
    // connection along with it.
    QObject::connect(&device.publishProgress, &community::PublishProgressNotifier::changed, wizard.get(), [&] {
        if (device.publishProgress.value() && device.publishProgress.value()->stage == u"uploading"_s && device.publishProgress.value()->done == 2) {
            uploadingText = wizard->stageText();
            EXPECT_TRUE(wizard->barVisible());
            EXPECT_TRUE(wizard->cancelVisible());
        }
    });
    publishAndWait(*wizard);
    EXPECT_EQ(stagesSeen(), (QStringList { u"preparing"_s, u"uploading"_s, u"publishing"_s, u"done"_s }));
    EXPECT_EQ(uploadingText, u"Uploading images (2/6)..."_s);
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Done);
    EXPECT_EQ(banner(), u"Your publication is under review. It will be visible once it is approved."_s);
    EXPECT_EQ(uploads(), 6);
    // The run switched nothing off: only Try Again and Cancel Upload do.
    EXPECT_TRUE(wizard->publishing());
    // With publishing still on, the indicator and the way back stay hidden even after the run is
    // done.
    EXPECT_FALSE(wizard->indicatorVisible());
    EXPECT_FALSE(wizard->backToChooseVisible());

    QSignalSpy closing(wizard.get(), &CommunityPublishState::closeRequested);
    wizard->done();
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(PublishWizardTest, APublishedPublicationShowsNoBannerAndOneWithoutPhotosNoUploads)
{
    seed();
    device.backend.publishing().publishImmediately();
    // This cookbook has no photos to upload, so the run goes from preparing straight to
    // publishing. Since the publication is live at once, there is no review to announce.
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::thirty);
    followProgress();
    publishAndWait(*wizard);
    EXPECT_EQ(stagesSeen(), (QStringList { u"preparing"_s, u"publishing"_s, u"done"_s }));
    EXPECT_EQ(banner(), QString());
    EXPECT_FALSE(wizard->barVisible());
    EXPECT_FALSE(wizard->cancelVisible());
}

TEST_F(PublishWizardTest, ARateLimitWaitIsCountedAndGoesWhenItEnds)
{
    seed();
    // Refuses one upload and asks for a wait of one second; the next attempt goes through.
    device.backend.images().refuseUploads(u"ana"_s, 429, u"rate_limited"_s, 1, { { "retry-after", "1" } });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    QStringList waitTexts;
    // The countdown text is gone by the end of the run, so every change of it is collected on the
    // way.
    QObject::connect(&device.publishProgress, &community::PublishProgressNotifier::changed, wizard.get(), [&] {
        if (waitTexts.isEmpty() || waitTexts.last() != wizard->waitText()) {
            waitTexts.append(wizard->waitText());
        }
    });
    publishAndWait(*wizard);
    // The wait must be exactly what the server's header asked for.
    EXPECT_EQ(device.waits, (QList<std::chrono::milliseconds> { 1s }));
    EXPECT_TRUE(waitTexts.contains(u"Upload limit reached. Continuing in 1 second"_s)) << waitTexts.join(u" | "_s).toStdString();
    EXPECT_EQ(wizard->waitText(), QString());
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Done);
}

TEST_F(PublishWizardTest, PhotosLeftOutAreListedUnderPublished)
{
    seed({ .heicPhoto = true });
    // Moderation refuses Brioche's photo, 49 pixels wide; the server does not keep the first upload (the cover).
    device.backend.images().rejectCommunityPhotos([](const QByteArray &bytes) { return QImage::fromData(bytes).width() == 49; });
    // Three photos are lost for three different reasons: refused by moderation, a format that is
    // not supported, and dropped by the server. Each must land in its own list. The dropped cover
    // is listed under the cookbook's title, as it belongs to no recipe.
    device.backend.publishing().dropImagePathsNext({ PublishLibrary::communityUploadPath(u"ana"_s, 1) });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    publishAndWait(*wizard);
    ASSERT_EQ(wizard->progressView(), CommunityPublishState::Done);
    EXPECT_EQ(wizard->rejectedText(), u"1 photo was not accepted by moderation and was left out of:"_s);
    EXPECT_EQ(wizard->rejectedRecipes(), QStringList { u"Brioche"_s });
    EXPECT_EQ(wizard->unsupportedRecipes(), QStringList { u"Rye"_s });
    EXPECT_EQ(wizard->droppedText(), u"The server did not keep 1 photo, so it was left out. It is sent again with the next update."_s);
    EXPECT_EQ(wizard->droppedRecipes(), QStringList { u"Five Breads"_s });
}

TEST_F(PublishWizardTest, RetryingFailedPhotosSendsOnlyThemAndPublishesWhatWasPrepared)
{
    seed();
    // The cover's upload fails however often it is tried, until the server is well again.
    device.backend.images().refuseUploads(u"ana"_s, 500, u"server_error"_s, -1);
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    publishAndWait(*wizard);
    ASSERT_EQ(wizard->progressView(), CommunityPublishState::PhotosFailed);
    EXPECT_FALSE(wizard->failedRecipes().isEmpty());
    EXPECT_TRUE(wizard->retryEnabled());
    // Failed photos stop the run before the publish request, so nothing goes out with gaps.
    EXPECT_TRUE(posts().isEmpty());
    device.backend.images().clearRefusals();
    const QStringList storedBefore = device.backend.images().pathsOf(u"ana"_s);

    // Later edits are not taken along: nothing is prepared anew.
    wizard->setTitle(u"Renamed"_s);
    ASSERT_TRUE(wizard->keptPreparation());
    // Runs again with the kept preparation instead of calling publish(), which is why the request
    // below still has the old title.
    QCoro::waitFor(wizard->runPublish(*wizard->keptPreparation()));
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Done);
    ASSERT_EQ(posts().size(), 1);
    EXPECT_EQ(posts().first().json->at("title").get<std::string>(), "Five Breads");
    // Only what had not reached the server went again.
    EXPECT_EQ(device.backend.images().pathsOf(u"ana"_s).size(), 6);
    // Shows that the first run really left photos unsent. Without this, six stored paths would say
    // nothing about the retry.
    EXPECT_LT(storedBefore.size(), 6);
}

TEST_F(PublishWizardTest, CancelStopsTheUploadsAndTryAgainReusesThePhotosSent)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    bool cancelled = false;
    QObject::connect(&device.publishProgress, &community::PublishProgressNotifier::changed, wizard.get(), [&] {
        const std::optional<PublishProgress> &progress = device.publishProgress.value();
        if (!cancelled && progress && progress->stage == u"uploading"_s && progress->done == 2) {
            // Set before the call, so that progress reported from inside cancelUpload() cannot
            // cancel again. The connection also outlives the first run: without the flag the
            // second publish would be cancelled at 2 as well.
            cancelled = true;
            EXPECT_TRUE(wizard->cancelVisible());
            wizard->cancelUpload();
        }
    });
    publishAndWait(*wizard);
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Failed);
    EXPECT_EQ(wizard->errorText(), u"Upload cancelled"_s);
    EXPECT_EQ(banner(), u"Upload cancelled"_s);
    EXPECT_FALSE(wizard->publishing());
    EXPECT_FALSE(wizard->cancelVisible());
    EXPECT_TRUE(wizard->backToChooseVisible());
    EXPECT_TRUE(posts().isEmpty());
    const int stored = int(device.backend.images().pathsOf(u"ana"_s).size());
    // At least two and not exactly two, as an upload already under way may still reach the server
    // after the cancel.
    EXPECT_GE(stored, 2);

    // Goes back to the form with its values kept, so the second publish needs no new input.
    wizard->tryAgain();
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(wizard->title(), u"Five Breads"_s);
    publishAndWait(*wizard);
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Done);
    // The photos uploaded before the cancel are not sent twice.
    EXPECT_EQ(device.backend.images().pathsOf(u"ana"_s).size(), 6);
}

TEST_F(PublishWizardTest, AnErrorWithoutMessageReadsUnknownError)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    // Written straight into the shared progress without any run, which shows that the wizard's
    // view comes from that value alone.
    device.publishProgress.setValue(PublishProgress { .stage = u"error"_s });
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Failed);
    EXPECT_EQ(wizard->errorText(), u"Unknown error"_s);
    device.publishProgress.setValue(PublishProgress { .stage = u"error"_s, .message = u"Publishing failed"_s });
    EXPECT_EQ(wizard->errorText(), u"Publishing failed"_s);
    // None reads as preparing.
    device.publishProgress.setValue(std::nullopt);
    EXPECT_EQ(wizard->stageText(), u"Preparing..."_s);
}

TEST_F(PublishWizardTest, AnotherPublishesUploadShowsAsAWarningOnStepOne)
{
    seed();
    std::unique_ptr<CommunityPublishState> wizard = open();
    EXPECT_EQ(wizard->uploadWarning(), QString());
    // This wizard has started nothing itself. The warning comes from the shared progress and only
    // for the uploading stage; preparing does not raise it.
    device.publishProgress.setValue(PublishProgress { .stage = u"uploading"_s, .done = 3, .total = 10 });
    EXPECT_EQ(wizard->uploadWarning(), u"Upload in progress (3/10). Wait for it to finish before publishing again."_s);
    device.publishProgress.setValue(PublishProgress { .stage = u"preparing"_s });
    EXPECT_EQ(wizard->uploadWarning(), QString());
}

TEST_F(PublishWizardTest, ARepublishSendsTheEditedDetailsAndSaysHowItWent)
{
    seed();
    const QString own = device.backend.admin().addPublication({ .title = u"Old Breads"_s,
        .description = u"Published crust"_s,
        .publisherId = u"ana"_s,
        .status = u"published"_s,
        .tags = u"baking"_s,
        .imageCount = 0 });
    std::unique_ptr<CommunityPublishState> wizard = open({}, own, PublishLibrary::five);
    waitForPublication(*wizard);
    showFirstFrame(*wizard);
    // One changed field is enough for a PATCH after the recipes, and that request carries the
    // unchanged title too.
    wizard->setDescription(u"New crust"_s);
    publishAndWait(*wizard);
    EXPECT_EQ(wizard->progressView(), CommunityPublishState::Done);
    EXPECT_EQ(banner(), u"Published version updated"_s);
    const QList<test::LoggedRequest> patches = device.backend.requestsTo("PATCH", QString(u"/v1/community/"_s + own));
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches.first().json->at("description").get<std::string>(), "New crust");
    EXPECT_EQ(patches.first().json->at("title").get<std::string>(), "Old Breads");

    clearBanners();
    // The fault lies on the publication's own path, where the details are sent. The recipes still
    // get through, so the banner has to report a half success.
    device.backend.failNext(QString(u"/v1/community/"_s + own), test::Fault::status(500));
    wizard->tryAgain();
    // A new edit, so that this run has details to send again.
    wizard->setDescription(u"Newer crust"_s);
    publishAndWait(*wizard);
    EXPECT_EQ(banner(), u"The recipes were updated, but the new title, description or tags were not saved. Try again from My Publications."_s);
}

TEST_F(PublishWizardTest, ARunGoesOnAfterTheWizardClosesAndShowsNoBanner)
{
    seed();
    // The refusal is there only to make the run wait, which gives the hook below a moment in the
    // middle of the uploads to close the wizard.
    device.backend.images().refuseUploads(u"ana"_s, 429, u"rate_limited"_s, 1, { { "retry-after", "1" } });
    std::unique_ptr<CommunityPublishState> wizard = configured(PublishLibrary::five);
    device.beforeWait = [&wizard](std::chrono::milliseconds) -> QCoro::Task<> {
        // Destroys the wizard while its run is suspended in the wait. From here on the run may
        // rely only on what outlives the screen.
        wizard.reset();
        co_return;
    };
    QCoro::Task<> publishing = wizard->publish();
    QCoro::waitFor(std::move(publishing));
    EXPECT_FALSE(wizard);
    ASSERT_TRUE(device.publishProgress.value());
    EXPECT_EQ(device.publishProgress.value()->stage, u"done"_s);
    EXPECT_EQ(posts().size(), 1);
    // The publication goes to review, which would show a banner if the wizard were still open.
    EXPECT_EQ(banner(), QString());
    // The run recorded what it published.
    EXPECT_TRUE(device.publishRecords.lookupPublishSource(*device.publishProgress.value()->publicationId));
}

} // namespace
} // namespace bw
