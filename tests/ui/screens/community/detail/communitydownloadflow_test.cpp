/*
 * Runs the download of a publication from a fake backend into a real library file and checks the
 * cookbooks written, the status texts, the banners and the requests. A test publishes as Ana and
 * opens the flow as Bob, which hands it the version read at that moment. The download then fetches
 * the publication again, compares the chosen recipes with that version, gets the photos and writes
 * the cookbook. Tests change the backend between opening and downloading, or hook into the photo
 * step, to reach the cases in which the two versions differ, a second start comes in, or the page
 * is closed.
 */
#include "app/ui/screens/community/detail/communitydownloadflow.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/services/community/communityservice.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"
#include "tests/ui/screens/community/detail/downloadablepublication.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using community::CommunityRecipe;

// links holds pairs of positions, the using recipe first and the used one second. titles replaces
// the default name at a position: { 1, "Renamed" } renames what would be "Recipe 2".
Json recipesJson(int count, bool photos, const QList<std::pair<int, int>> &links = {}, const QHash<int, QString> &titles = {})
{
    return DownloadablePublication::recipes(count, photos, links, titles);
}

// The download flow of one publication page over the device's services, with the banners shown on a
// host as a window would, and what the flow and the banners said recorded in order.
class PublicationDownloadFlowTest : public ::testing::Test
{
protected:
    PublicationDownloadFlowTest()
    {
        snackbar.addHost(&bannerHost);
        QObject::connect(&snackbar, &AppSnackbar::currentChanged, &bannerHost, [this] {
            // currentChanged also comes when a banner goes away; current() is then null and there
            // is nothing to record.
            if (const SnackbarBanner *banner = snackbar.current()) {
                banners.append(kindName(banner->kind()) + u": "_s + banner->message());
            }
        });
        // The downloads are made by Bob, so Ana's publications are another account's.
        device.signInAs(u"bob"_s);
    }

    // The kind goes in front of the recorded message, which lets one comparison tell a success
    // from a warning. Kinds without a case of their own read as info.
    static QString kindName(SnackbarBanner::Kind kind)
    {
        switch (kind) {
        case SnackbarBanner::Kind::Success:
            return u"success"_s;
        case SnackbarBanner::Kind::Warning:
            return u"warning"_s;
        case SnackbarBanner::Kind::Error:
            return u"error"_s;
        default:
            return u"info"_s;
        }
    }

    // Static because it runs while the members are still being initialised. The options come in by
    // value, so the device keeps its own without this snackbar.
    static CommunityScreens::Options withBanners(CommunityScreens::Options options, AppSnackbar &snackbar)
    {
        options.snackbar = &snackbar;
        return options;
    }

    // Ana's publication "T" (see DownloadablePublication::publish).
    QString publish(int count, bool photos, const QList<std::pair<int, int>> &links = {}, int missing = 0)
    {
        // missing is how many of the photos can't be fetched, which is what the warning banner
        // counts.
        return DownloadablePublication::publish(device.backend, u"T"_s, count, photos, links, missing);
    }

    // Opens the page of the publication: the flow shows the version read now.
    CommunityDownloadFlow &open(const QString &publicationId)
    {
        // Replaces the flow of an earlier case. The reference returned is good until the next
        // open(), or until a test releases the flow to play a closed page.
        flow = std::make_unique<CommunityDownloadFlow>();
        flow->setServices(&screens);
        flow->setPublicationId(publicationId);
        showCurrentVersion();
        QObject::connect(flow.get(), &CommunityDownloadFlow::statusTextChanged, &bannerHost, [this] {
            // A test may have released the flow in the middle of a download, so the pointer is
            // checked first. The empty text that ends a download isn't recorded.
            if (flow && !flow->statusText().isEmpty()) {
                statuses.append(flow->statusText());
            }
        });
        QObject::connect(flow.get(), &CommunityDownloadFlow::reloadRequested, &bannerHost, [this] { ++reloads; });
        return *flow;
    }

    // The flow is handed its detail and keeps it, so changes made on the backend after this call
    // are unknown to it until the next one. The function returns void because ASSERT_TRUE can't be
    // used in one that returns a value.
    void showCurrentVersion()
    {
        const community::PublicationFetchResult fetched = QCoro::waitFor(device.community.fetchPublication(flow->publicationId()));
        ASSERT_TRUE(fetched.detail);
        flow->setDetail(QVariant::fromValue(*fetched.detail));
    }

    // No selection means the whole publication, no cookbook id means a new cookbook. Returns when
    // the run has ended, whether it succeeded or not.
    void download(std::optional<QList<int>> selection, std::optional<QString> cookbookId = std::nullopt, bool photos = true)
    {
        QCoro::waitFor(flow->run(std::move(selection), std::move(cookbookId), photos));
    }

    // The library file read back.
    template<typename Job>
    auto read(Job job)
    {
        // Runs the job on the library's database and blocks until it is done. Jobs that write,
        // such as the one of addCookbook(), go through here too.
        return QCoro::waitFor(device.databases.database().run(std::move(job)));
    }

    QStringList texts(const QString &sql, const SqlValues &parameters = {})
    {
        return read([sql, parameters](Executor &executor) {
            QStringList values;
            for (const ResultRow &row : executor.select(sql, parameters)) {
                // A null column reads as "<null>", which keeps it apart from an empty text.
                values.append(row.values().first().isNull() ? u"<null>"_s : row.values().first().toText());
            }
            return values;
        });
    }

    qint64 count(const QString &sql, const SqlValues &parameters = {})
    {
        // The first row is used without a check, so the query has to return one, as count(*) does.
        return read([sql, parameters](Executor &executor) { return executor.selectFirst(sql, parameters)->values().first().toInteger(); });
    }

    QStringList communityCookbooks()
    {
        // The pattern takes in whole copies, whose ids start with community_, as well as partial
        // ones with community_part_.
        return texts(u"SELECT id FROM cookbooks WHERE id LIKE 'community_%' ORDER BY created_at, id"_s);
    }

    QStringList recipeTitles(const QString &cookbookId)
    {
        // Sorted by title, so these checks say nothing about the order in which the recipes were
        // written.
        return texts(u"SELECT title FROM recipes WHERE cookbook_id = ? ORDER BY title"_s, { cookbookId });
    }

    void addCookbook(const QString &id, const QString &name)
    {
        read([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); });
    }

    // The watched list of every cookbook has read the table since the last write.
    void waitForCookbookList(int count)
    {
        // value() holds nothing before the first read. Since just the size is compared, the count
        // passed in has to include the cookbooks the library starts with.
        ASSERT_TRUE(QTest::qWaitFor([this, count] {
            const auto &value = device.databases.allCookbooks().value();
            return value && value->size() == count;
        }));
    }

    // The order matters: the snackbar needs the device's timers, the screens need both, and the
    // flow comes after the services it points to, so that it is destroyed before them.
    CommunityFeedDevice device;
    QObject bannerHost;
    AppSnackbar snackbar { device.timers };
    CommunityScreens screens { withBanners(device.screens.options(), snackbar) };
    // Empty before open() and after a test has released the page.
    std::unique_ptr<CommunityDownloadFlow> flow;
    QStringList statuses;
    QStringList banners;
    int reloads = 0;
};

TEST_F(PublicationDownloadFlowTest, AWholeDownloadWithPhotosCountsThePhotosThenSavesANewCookbookThatFollowsThePublication)
{
    open(publish(5, true));

    download(std::nullopt);

    QStringList expected { u"Downloading cookbook..."_s };
    // Five recipes bring ten photos. The count starts at 0, before the first photo is in, so there
    // are eleven of these texts.
    for (int done = 0; done <= 10; ++done) {
        expected.append(u"Downloading images... (%1/10)"_s.arg(done));
    }
    expected.append(u"Saving recipes..."_s);
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(device.photosAsked, 10);
    EXPECT_EQ(banners, QStringList { u"success: Downloaded \"T\", 5 recipes added!"_s });
    // The flow has to be back at rest, ready for another start.
    EXPECT_FALSE(flow->downloading());
    EXPECT_EQ(flow->statusText(), QString());

    const QStringList cookbooks = communityCookbooks();
    ASSERT_EQ(cookbooks.size(), 1);
    EXPECT_TRUE(cookbooks.first().startsWith(u"community_"_s));
    // Needed beside the check above, because community_part_ starts with community_ as well.
    EXPECT_FALSE(cookbooks.first().startsWith(u"community_part_"_s));
    EXPECT_EQ(recipeTitles(cookbooks.first()), (QStringList { u"Recipe 1"_s, u"Recipe 2"_s, u"Recipe 3"_s, u"Recipe 4"_s, u"Recipe 5"_s }));
    // The source id is what ties the copy to its publication; a partial copy has null here.
    EXPECT_EQ(texts(u"SELECT community_source_id FROM cookbooks WHERE id = ?"_s, { cookbooks.first() }), QStringList { flow->publicationId() });
    const QStringList manifest = texts(u"SELECT community_manifest FROM cookbooks WHERE id = ?"_s, { cookbooks.first() });
    ASSERT_EQ(manifest.size(), 1);
    // The manifest names the recipes in lower case, so "Recipe 3" is looked for as "recipe 3".
    EXPECT_TRUE(manifest.first().contains(u"recipe 3"_s)) << manifest.first().toStdString();
    // There are ten photos but five recipes, and each recipe row must have its image path set.
    EXPECT_EQ(count(u"SELECT count(*) FROM recipes WHERE cookbook_id = ? AND image_path IS NOT NULL"_s, { cookbooks.first() }), 5);
}

TEST_F(PublicationDownloadFlowTest, PhotosThatCannotBeFetchedTurnTheBannerIntoAWarningWithTheirCount)
{
    open(publish(5, true, {}, 3));

    download(std::nullopt);

    // Missing photos change the banner's kind and add a line, but the recipes are still saved in
    // full.
    EXPECT_EQ(banners, QStringList { u"warning: Downloaded \"T\", 5 recipes added!\n3 photos could not be downloaded"_s });
    ASSERT_EQ(communityCookbooks().size(), 1);
    EXPECT_EQ(recipeTitles(communityCookbooks().first()).size(), 5);
}

TEST_F(PublicationDownloadFlowTest, APublicationWithoutPhotosOrTextOnlyFetchesNone)
{
    struct Case
    {
        const char *name;
        bool photosInPublication;
        bool photosWanted;
    };
    for (const Case &c : { Case { "no photos", false, true }, Case { "text only", true, false } }) {
        SCOPED_TRACE(c.name);
        // The fixture lives through both cases, so whatever it has recorded is reset before each
        // of them.
        banners.clear();
        statuses.clear();
        device.photosAsked = 0;
        open(publish(2, c.photosInPublication));
        download(std::nullopt, std::nullopt, c.photosWanted);
        EXPECT_EQ(device.photosAsked, 0);
        // Without photos to fetch, the counting texts are left out entirely, even a "0/0".
        EXPECT_EQ(statuses, (QStringList { u"Downloading cookbook..."_s, u"Saving recipes..."_s }));
        EXPECT_EQ(banners, QStringList { u"success: Downloaded \"T\", 2 recipes added!"_s });
    }
    // Each download made a cookbook of its own; the second didn't replace the first.
    EXPECT_EQ(communityCookbooks().size(), 2);
}

TEST_F(PublicationDownloadFlowTest, ASelectionSavesAPartialCookbookUnlessItHoldsEveryRecipe)
{
    struct Case
    {
        const char *name;
        QList<int> selection;
        QString banner;
        bool partial;
    };
    // Picking all five by hand counts as a whole download: same banner, same kind of id and the
    // same tie to the publication. The order of the picks doesn't matter.
    const QList<Case> cases {
        { "three of five", { 4, 0, 2 }, u"success: 3 recipes saved from \"T\""_s, true },
        { "every recipe one by one", { 3, 1, 0, 4, 2 }, u"success: Downloaded \"T\", 5 recipes added!"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        banners.clear();
        // The cookbooks of earlier cases stay in the library. Taking their ids out of the list
        // afterwards leaves the one this case has made.
        const QStringList before = communityCookbooks();
        open(publish(5, false));
        download(c.selection);
        EXPECT_EQ(banners, QStringList { c.banner });
        QStringList after = communityCookbooks();
        for (const QString &id : before) {
            after.removeOne(id);
        }
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after.first().startsWith(u"community_part_"_s), c.partial);
        QStringList titles;
        // Positions are sorted because the titles are read back in that order: { 4, 0, 2 } becomes
        // 0, 2, 4 and so Recipe 1, Recipe 3, Recipe 5.
        QList<int> sorted = c.selection;
        std::sort(sorted.begin(), sorted.end());
        for (const int position : sorted) {
            titles.append(u"Recipe %1"_s.arg(position + 1));
        }
        EXPECT_EQ(recipeTitles(after.first()), titles);
        // Only a copy of the whole publication follows it.
        EXPECT_EQ(texts(u"SELECT community_source_id FROM cookbooks WHERE id = ?"_s, { after.first() }),
            QStringList { c.partial ? u"<null>"_s : flow->publicationId() });
    }
}

TEST_F(PublicationDownloadFlowTest, ARenamedChosenRecipeStopsTheDownloadAndAsksForAReloadWhileARenamedOtherOneDoesNot)
{
    struct Case
    {
        const char *name;
        int renamed;
        bool written;
    };
    // The selection below is positions 0 and 1, so renaming 1 touches a chosen recipe and renaming
    // 3 doesn't.
    for (const Case &c : { Case { "chosen", 1, false }, Case { "not chosen", 3, true } }) {
        SCOPED_TRACE(c.name);
        banners.clear();
        reloads = 0;
        const qsizetype before = communityCookbooks().size();
        const QString id = publish(5, false);
        open(id);
        // Must come after open(): the flow still holds the first version while the backend already
        // serves the second.
        device.backend.community().movePublicationOn(id, recipesJson(5, false, {}, { { c.renamed, u"Renamed"_s } }));

        download(QList<int> { 0, 1 });

        if (c.written) {
            EXPECT_EQ(banners, QStringList { u"success: 2 recipes saved from \"T\""_s });
            EXPECT_EQ(reloads, 0);
            EXPECT_EQ(communityCookbooks().size(), before + 1);
        } else {
            EXPECT_EQ(banners, QStringList { u"warning: The creator just changed this cookbook. Check your selection and try again."_s });
            // The flow asks for the reload exactly once and leaves reading the new version to the
            // page.
            EXPECT_EQ(reloads, 1);
            EXPECT_EQ(communityCookbooks().size(), before);
        }
        EXPECT_FALSE(flow->downloading());
    }
}

TEST_F(PublicationDownloadFlowTest, ChosenRecipesThatUseOthersAskWhetherTheirSubRecipesGoAlong)
{
    struct Case
    {
        const char *name;
        // No answer stands for a page that is closed while the question is still open.
        std::optional<bool> answer;
        QStringList titles;
    };
    const QList<Case> cases {
        { "skip them", false, { u"Recipe 1"_s, u"Recipe 2"_s } },
        { "include them", true, { u"Recipe 1"_s, u"Recipe 2"_s, u"Recipe 4"_s, u"Recipe 5"_s } },
        { "page closed", std::nullopt, { u"Recipe 1"_s, u"Recipe 2"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        banners.clear();
        const QStringList before = communityCookbooks();
        // 1 uses 4, 2 uses 5, 5 uses 1 (already chosen).
        open(publish(5, false, { { 0, 3 }, { 1, 4 }, { 4, 0 } }));
        int offered = 0;
        // The flow is the context object, so the connection ends with it when the page is closed.
        QObject::connect(flow.get(), &CommunityDownloadFlow::subRecipesOfferedChanged, flow.get(), [this, &offered, &c] {
            // The signal also comes when the offer is taken back to 0, which is no question to
            // answer.
            if (flow->subRecipesOffered() == 0) {
                return;
            }
            // Stored before the answer, because answering or closing the page ends the offer and
            // the flow may be gone afterwards.
            offered = flow->subRecipesOffered();
            if (c.answer) {
                flow->answerSubRecipes(*c.answer);
            } else {
                // Leaving the page answers the open question; the download still ends.
                flow.release()->deleteLater();
            }
        });

        download(QList<int> { 1, 0 });
        // Carries out a deletion that is still pending, so that a closed page doesn't live on into
        // the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Recipes 4 and 5 are offered. Recipe 5 uses recipe 1 in turn, but that one is chosen
        // already and not counted again.
        EXPECT_EQ(offered, 2);
        QStringList after = communityCookbooks();
        for (const QString &id : before) {
            after.removeOne(id);
        }
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(recipeTitles(after.first()), c.titles);
        if (c.answer) {
            EXPECT_EQ(banners, QStringList { u"success: %1 recipes saved from \"T\""_s.arg(c.titles.size()) });
        } else {
            // With its page closed the download ends without a banner, though the chosen recipes
            // were written.
            EXPECT_EQ(banners, QStringList());
        }
    }
}

TEST_F(PublicationDownloadFlowTest, ADownloadThatCannotBeFetchedOrWrittenFailsWithNothingWritten)
{
    struct Case
    {
        const char *name;
        // Called after the page has opened, so that reading the publication succeeds and the
        // download alone fails.
        std::function<void(const QString &publicationId)> fault;
        QString banner;
    };
    const QList<Case> cases {
        { "answered 500",
            [this](const QString &id) { device.backend.failNext(u"/v1/community/%1/download"_s.arg(id), Fault::status(500)); },
            u"error: Download failed"_s },
        { "answered without recipes",
            [this](const QString &id) {
                // The answer is well formed, but a publication without recipes must not become an
                // empty cookbook.
                device.backend.failNext(u"/v1/community/%1/download"_s.arg(id),
                    Fault::answer(FakeBackend::jsonAnswer(
                        { { "id", id.toStdString() }, { "title", "T" }, { "publisherId", "ana" }, { "version", 1 }, { "recipes", Json::array() } })));
            },
            u"error: Download failed"_s },
        { "write refused",
            [this](const QString &) {
                // The trigger stays in the library and refuses recipes from then on, so this case
                // has to remain the last one.
                read([](Executor &executor) {
                    executor.execute(u"CREATE TRIGGER refuse_recipes BEFORE INSERT ON recipes BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
                });
            },
            u"error: Download failed: The statement failed: disk is full"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        banners.clear();
        const QString id = publish(3, false);
        open(id);
        c.fault(id);
        download(std::nullopt);
        ASSERT_EQ(banners.size(), 1);
        // Compared by its beginning, since the database's message may go on after the part that
        // matters here.
        EXPECT_TRUE(banners.first().startsWith(c.banner)) << banners.first().toStdString();
        // In the refused case too no cookbook may remain, so its row and the recipes have to be
        // written as one unit.
        EXPECT_EQ(communityCookbooks(), QStringList());
        // Counts just titles of the publication's form, so other recipes in the library don't
        // disturb the check.
        EXPECT_EQ(count(u"SELECT count(*) FROM recipes WHERE title LIKE 'Recipe %'"_s), 0);
        EXPECT_FALSE(flow->downloading());
        EXPECT_EQ(flow->statusText(), QString());
    }
}

TEST_F(PublicationDownloadFlowTest, ASecondStartWhileOneRunsIsIgnored)
{
    const QString id = publish(2, true);
    open(id);
    int started = 0;
    QObject::connect(flow.get(), &CommunityDownloadFlow::downloadStarted, flow.get(), [&started] { ++started; });
    // The hook runs when the photos are about to be fetched, which is in the middle of a download.
    // This is why the publication needs photos.
    device.beforePhotos = [this] {
        EXPECT_TRUE(flow->downloading());
        // Both ways in are tried, starting a download directly and asking for the choice first;
        // neither may have an effect now.
        flow->download(QVariant(), QString(), true);
        flow->requestChoice(QVariant());
    };
    int choices = 0;
    QObject::connect(flow.get(), &CommunityDownloadFlow::choiceRequested, flow.get(), [&choices] { ++choices; });

    download(std::nullopt);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(choices, 0);
    // The log is the stronger proof: a second run would have had to fetch the publication again.
    EXPECT_EQ(device.backend.requestsTo(u"/v1/community/%1/download"_s.arg(id)).size(), 1);
    EXPECT_EQ(communityCookbooks().size(), 1);
}

TEST_F(PublicationDownloadFlowTest, LeavingThePageMidDownloadStillWritesTheCookbookWithoutABanner)
{
    open(publish(3, true));
    // Gives up ownership and leaves the deletion to the event loop, so the page goes away while
    // its download is still under way.
    device.beforePhotos = [this] { flow.release()->deleteLater(); };

    // The hook empties the pointer during the run, so the call goes through a reference. It must
    // not be used once the run is over, as the object may be deleted by then.
    CommunityDownloadFlow &running = *flow;
    QCoro::waitFor(running.run(std::nullopt, std::nullopt, true));

    // Shows that the hook really ran and the page was closed.
    EXPECT_FALSE(flow);
    ASSERT_EQ(communityCookbooks().size(), 1);
    EXPECT_EQ(recipeTitles(communityCookbooks().first()).size(), 3);
    EXPECT_EQ(banners, QStringList());
}

TEST_F(PublicationDownloadFlowTest, OnlyCookbooksTheUserMayAddToAreOfferedAndAnExistingOneTakesTheRecipes)
{
    const QStringList starters = texts(u"SELECT id FROM cookbooks"_s);
    // Makes the cookbooks the library starts with shared and not open to additions, so that none
    // of them is offered.
    for (const QString &id : starters) {
        device.collaboration.share(id, false);
    }
    // The choices depend on the watched list, which follows a write with a delay; asking earlier
    // could see an old state.
    waitForCookbookList(int(starters.size()));
    open(publish(2, false));
    EXPECT_EQ(flow->cookbookChoices(), QVariantList());

    addCookbook(u"own"_s, u"Mine"_s);
    addCookbook(u"shared-add"_s, u"Shared with me"_s);
    addCookbook(u"shared-read"_s, u"Look only"_s);
    device.collaboration.share(u"shared-add"_s, true);
    device.collaboration.share(u"shared-read"_s, false);
    // Three cookbooks were added to the ones from the start: an own one, a shared one that takes
    // additions and a shared one that doesn't.
    waitForCookbookList(int(starters.size()) + 3);
    QStringList offered;
    for (const QVariant &choice : flow->cookbookChoices()) {
        offered.append(choice.toMap().value(u"id"_s).toString());
    }
    // The order of the choices isn't what is checked, so both sides are sorted.
    offered.sort();
    EXPECT_EQ(offered, (QStringList { u"own"_s, u"shared-add"_s }));

    download(QList<int> { 1 }, u"shared-add"_s);
    EXPECT_EQ(recipeTitles(u"shared-add"_s), QStringList { u"Recipe 2"_s });
    // Recipes that go into an existing cookbook must not create a community cookbook beside it.
    EXPECT_EQ(communityCookbooks(), QStringList());
    EXPECT_EQ(banners, QStringList { u"success: 1 recipes saved from \"T\""_s });

    // A cookbook that stopped granting the right since the picker showed it takes nothing.
    banners.clear();
    download(std::nullopt, u"shared-read"_s);
    EXPECT_EQ(recipeTitles(u"shared-read"_s), QStringList());
    EXPECT_EQ(banners, QStringList { u"error: Download failed"_s });
}

TEST(CommunityPickedInNewVersion, FollowsTheChosenRecipesByTheirKeys)
{
    // Sets nothing but the title, so in these cases recipes are told apart by title and by which
    // one of several alike they are.
    const auto recipes = [](const QStringList &titles) {
        QList<CommunityRecipe> list;
        for (const QString &title : titles) {
            CommunityRecipe recipe;
            recipe.title = title;
            list.append(recipe);
        }
        return list;
    };
    // Positions 1 and 3 are both "Soup", which makes 3 the second of two alike.
    const QList<CommunityRecipe> shown = recipes({ u"Stock"_s, u"Soup"_s, u"Bread"_s, u"Soup"_s });
    struct Case
    {
        const char *name;
        QList<int> selection;
        QStringList current;
        // Positions in the new list, ascending and without repeats. No value means that the choice
        // can't be carried over and the download has to stop.
        std::optional<QList<int>> expected;
    };
    // One pick that can't be found voids the whole selection, so no part of it is saved silently.
    // Of two alike the rank counts: 3 is the second "Soup" and maps to 1 in { Soup, Soup }, while
    // a list with one "Soup" gives nothing. { 2, 0 } comes back as { 0, 2 }.
    const QList<Case> cases {
        { "unchanged", { 2, 0 }, { u"Stock"_s, u"Soup"_s, u"Bread"_s, u"Soup"_s }, QList<int> { 0, 2 } },
        { "moved", { 2 }, { u"Bread"_s, u"Stock"_s }, QList<int> { 0 } },
        { "letter case and spaces aside", { 0 }, { u"  stock "_s }, QList<int> { 0 } },
        { "an unchosen one renamed", { 0 }, { u"Stock"_s, u"Broth"_s }, QList<int> { 0 } },
        { "a chosen one renamed", { 0, 1 }, { u"Broth"_s, u"Soup"_s }, std::nullopt },
        { "a chosen one gone", { 2 }, { u"Stock"_s, u"Soup"_s }, std::nullopt },
        { "the second of two alike", { 3 }, { u"Soup"_s, u"Soup"_s }, QList<int> { 1 } },
        { "the second of two alike gone", { 3 }, { u"Soup"_s }, std::nullopt },
        { "a position outside the list", { 0, 9 }, { u"Stock"_s }, std::nullopt },
        { "a position chosen twice", { 1, 1 }, { u"Stock"_s, u"Soup"_s }, QList<int> { 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(communitydownload::pickedInNewVersion(shown, c.selection, recipes(c.current)), c.expected);
    }
}

// Device B downloads chosen recipes of device A's cookbook while A moves the cookbook on with one of
// them renamed: B is told, reloads and then shows the new version, and nothing is written.
TEST(CommunityDownloadTwoDevices, ARenameOnTheCreatorsDeviceStopsTheOtherDevicesSelection)
{
    CommunityFeedDevice a;
    // Uses the backend of a, so both devices see the same publication while each has its own
    // library and session.
    CommunityFeedDevice b(&a.backend);
    a.signInAs(u"ana"_s);
    b.signInAs(u"bob"_s);
    const QString id = a.backend.community().addPublication(
        { .title = u"Family dinners"_s, .publisherId = u"ana"_s, .recipeCount = 4, .status = u"published"_s, .recipes = recipesJson(4, false) });

    QObject host;
    AppSnackbar snackbar { b.timers };
    snackbar.addHost(&host);
    QStringList banners;
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &host, [&] {
        if (snackbar.current()) {
            banners.append(snackbar.current()->message());
        }
    });
    CommunityScreens::Options options = b.screens.options();
    options.snackbar = &snackbar;
    CommunityScreens screens { options };
    CommunityDownloadFlow page;
    page.setServices(&screens);
    page.setPublicationId(id);
    // Does the page's part: it reads the publication and hands it to the flow, once for the first
    // view and again whenever the flow asks for a reload.
    const auto show = [&] {
        const community::PublicationFetchResult fetched = QCoro::waitFor(b.community.fetchPublication(id));
        ASSERT_TRUE(fetched.detail);
        page.setDetail(QVariant::fromValue(*fetched.detail));
    };
    QObject::connect(&page, &CommunityDownloadFlow::reloadRequested, &host, show);
    show();
    // The flow has to start from version 1, or the rename below would not count as a change.
    ASSERT_EQ(page.detail().value<community::CommunityDetail>().version, std::optional<qint64>(1));

    // A renames the second recipe and publishes again.
    a.backend.community().movePublicationOn(id, recipesJson(4, false, {}, { { 1, u"Sunday roast"_s } }));
    // Position 1 is the renamed recipe, so the selection can't be carried over. The reload is
    // requested during this run.
    QCoro::waitFor(page.run(QList<int> { 1, 2 }, std::nullopt, false));

    EXPECT_EQ(banners, QStringList { u"The creator just changed this cookbook. Check your selection and try again."_s });
    // Read from the flow again, because the reload has replaced its detail with version 2.
    const community::CommunityDetail shown = page.detail().value<community::CommunityDetail>();
    EXPECT_EQ(shown.version, std::optional<qint64>(2));
    ASSERT_EQ(shown.recipes.size(), 4);
    EXPECT_EQ(shown.recipes.at(1).title, u"Sunday roast"_s);
    // Looks into the library of b directly, since the banner alone doesn't prove that nothing was
    // written.
    const QStringList written = QCoro::waitFor(b.databases.database().run([](Executor &executor) {
        QStringList ids;
        for (const ResultRow &row : executor.select(u"SELECT id FROM cookbooks WHERE id LIKE 'community_%'"_s)) {
            ids.append(row.values().first().toText());
        }
        return ids;
    }));
    EXPECT_EQ(written, QStringList());

    // The same choice made again on the new version goes through.
    banners.clear();
    // The positions are the same, but the flow now holds version 2, so both recipes are found
    // under the titles it shows.
    QCoro::waitFor(page.run(QList<int> { 1, 2 }, std::nullopt, false));
    EXPECT_EQ(banners, QStringList { u"2 recipes saved from \"Family dinners\""_s });
}

} // namespace
} // namespace bw::test
