/*
 * Runs the check for newer versions of downloaded community cookbooks against a fake backend. The
 * tests publish, download and move publications on, then call checkAll, which answers with the
 * number of cookbooks carrying an update mark, or nullopt when the check was held back, failed or
 * lost its object. Publications that have moved on are fetched to tell real changes from none. The
 * results are read from the cookbook rows, the stored time and the request log. Clock and stored
 * time carry over between the checks of a test, so a repeated check needs either the clock
 * advanced or no time stored.
 */
#include "tests/services/community/cookbookupdatesfixture.h"

namespace bw::community::test {
namespace {

using ::bw::test::Fault;

class CookbookUpdateCheckTest : public CookbookUpdatesFixture
{
protected:
    // Reads the preferences directly, past the class under test. nullopt means that no check has
    // got as far as storing a time, which tells a failed or cut-short check from a finished one.
    std::optional<qint64> checkedAt() const
    {
        return preferences.integer(QString::fromLatin1(CommunityCookbookUpdates::checkedAtKey));
    }
};

TEST_F(CookbookUpdateCheckTest, SpacingHoldsChecksBackForADayOrThirtySecondsWhenForced)
{
    // No time is stored yet, so nothing holds this unforced check back. Without downloads it
    // answers 0, not nullopt, and still stores its time, from which the cases below count.
    EXPECT_EQ(checkAll(), 0);
    EXPECT_EQ(checkedAt(), clock.nowMillis());

    // One downloaded cookbook from here on, so a check that runs asks for versions.
    publish(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    download(u"p1"_s);
    struct Case
    {
        const char *what;
        qint64 advanceMs;
        bool force;
        bool runs;
    };
    // The advances add up. After 23 hours the unforced check is held back, while the forced one at
    // the same moment runs and stores a new time. 29 s later force is not enough, at 31 s it is,
    // and exactly 24 hours after that an unforced check runs. This works out only if a held-back
    // check leaves the stored time alone: otherwise the second case would come 0 s after the last
    // and the fourth 2 s.
    for (const Case &c : { Case { "unforced within a day", 23 * 3600 * 1000, false, false },
             Case { "forced within 30 s of the last", 0, true, true },
             Case { "forced again at once", 29'000, true, false },
             Case { "forced after 31 s", 2000, true, true },
             Case { "unforced the day after", 86'400'000, false, true } }) {
        SCOPED_TRACE(c.what);
        clock.advanceMillis(c.advanceMs);
        const qsizetype before = versionRequests();
        const std::optional<int> answer = checkAll(c.force);
        EXPECT_EQ(answer.has_value(), c.runs);
        EXPECT_EQ(versionRequests() - before, c.runs ? 1 : 0);
    }

    // A stored time in the future, as after the clock was put back, holds nothing back.
    preferences.setInteger(QString::fromLatin1(CommunityCookbookUpdates::checkedAtKey), clock.nowMillis() + 3'600'000);
    EXPECT_EQ(checkAll(), 0);
    EXPECT_EQ(checkedAt(), clock.nowMillis());
}

TEST_F(CookbookUpdateCheckTest, UnreadableVersionsTouchNothingAndStoreNoTime)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    const QString id = download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s, u"Pie"_s }));
    // The test does not advance the clock between the rounds. The unforced check after the loop
    // can answer 1 only because the failed ones stored no time; a stored one would hold it back
    // for a day.
    for (const Fault &fault : { Fault::status(500), Fault::truncated(), Fault::malformedJson(), Fault::oversized(50 * 1024 * 1024) }) {
        backend.failNext("POST", u"/v1/community/versions", fault);
        EXPECT_EQ(checkAll(), std::nullopt);
        EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
        EXPECT_EQ(checkedAt(), std::nullopt);
        EXPECT_TRUE(fetched().isEmpty());
    }
    EXPECT_EQ(checkAll(), 1);
}

TEST_F(CookbookUpdateCheckTest, ANewerVersionWithChangesIsMarkedAndOneWithoutIsAdopted)
{
    publish(u"changing"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    publish(u"same"_s, recipesJson({ u"Bread"_s }), u"Breads"_s);
    const QString changing = download(u"changing"_s);
    const QString same = download(u"same"_s);
    backend.community().movePublicationOn(u"changing"_s, recipesJson({ u"Stock"_s, u"Soup"_s, u"Pie"_s }));
    // Only the title of the publication moves on: the cookbook's name was changed, so nothing is offered.
    execute(u"UPDATE cookbooks SET name = 'My breads' WHERE id = ?"_s, { same });
    backend.community().movePublicationOn(u"same"_s, recipesJson({ u"Bread"_s }), u"Loaves"_s);
    const std::optional<Cookbook> before = cookbook(same);

    // Both publications are at version 2, but the answer counts marks, and the cookbook that
    // adopts its version gets none.
    EXPECT_EQ(checkAll(), 1);
    EXPECT_EQ(cookbook(changing)->communityUpdateVersion(), 2);
    EXPECT_EQ(cookbook(changing)->communitySourceVersion(), 1);
    const std::optional<Cookbook> adopted = cookbook(same);
    // With nothing to offer, version 2 becomes the source version at once. The manifest takes the
    // new title, while the cookbook's name, its updatedAt and the recipe entries stay as they
    // were.
    EXPECT_EQ(adopted->communitySourceVersion(), 2);
    EXPECT_EQ(adopted->communityUpdateVersion(), std::nullopt);
    EXPECT_EQ(manifestOf(same)->title, u"Loaves"_s);
    EXPECT_EQ(adopted->name(), u"My breads"_s);
    EXPECT_EQ(adopted->updatedAt(), before->updatedAt());
    EXPECT_EQ(manifestOf(same)->recipes, CommunitySourceManifest::decode(before->communityManifest())->recipes);

    // A marked cookbook costs no fetch until its publication moves on again.
    clock.advanceMillis(31'000);
    const qsizetype fetches = fetched().size();
    // 31 s are past the wait for a forced check. The answer is 1 again because it counts the marks
    // that stand, not those newly set.
    EXPECT_EQ(checkAll(true), 1);
    EXPECT_EQ(fetched().size(), fetches);
}

TEST_F(CookbookUpdateCheckTest, APublicationNoLongerListedClearsItsMark)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    const QString id = download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Stock"_s }));
    EXPECT_EQ(checkAll(), 1);
    // An unpublished publication drops out of the versions answer, and the check takes its absence
    // as the reason to remove the mark.
    backend.admin().editPublication(u"p1"_s)->status = u"unpublished"_s;
    clock.advanceMillis(31'000);
    EXPECT_EQ(checkAll(true), 0);
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
}

TEST_F(CookbookUpdateCheckTest, ADownloadOfTheAccountsOwnPublicationIsLeftAloneWhileSignedIn)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    const QString id = download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Stock"_s }));
    // A missing photo that the retry would try.
    std::optional<CommunitySourceManifest> manifest = manifestOf(id);
    manifest->missingPhotos.append({ .key = u"stock"_s, .slot = -1, .serverPath = u"covers/stock.jpg"_s });
    execute(u"UPDATE cookbooks SET community_manifest = ? WHERE id = ?"_s, { manifest->encode(), id });

    // The exclusion depends on who is signed in at the time of the check. It must leave no trace
    // on the cookbook, since the same row is marked with version 2 after signing out.
    signInAs(u"ana"_s);
    EXPECT_EQ(checkAll(), 0);
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
    EXPECT_EQ(cookbook(id)->communitySourceVersion(), 1);
    EXPECT_TRUE(fetched().isEmpty());
    EXPECT_EQ(photosAsked, 0);

    session.signOut();
    clock.advanceMillis(31'000);
    EXPECT_EQ(checkAll(true), 1);
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), 2);
}

TEST_F(CookbookUpdateCheckTest, TrashedSharedAndOwnSourceCookbooksAreNeverChecked)
{
    QStringList ids;
    for (const QString &publication : { u"trashed"_s, u"shared"_s, u"source"_s }) {
        publish(publication, recipesJson({ u"Stock"_s }));
        ids.append(download(publication));
        backend.community().movePublicationOn(publication, recipesJson({ u"Soup"_s }));
    }
    trashCookbook(ids.at(0));
    execute(u"UPDATE cookbooks SET shared_owner_id = 'cat' WHERE id = ?"_s, { ids.at(1) });
    // The device published a cookbook of its own from the third: its records name it.
    preferences.setString(u"communityPublishSources"_s, QString(u"{\"mine\":{\"kind\":\"cookbook\",\"sourceId\":\""_s + ids.at(2) + u"\"}}"_s));

    // All three publications have moved on, so a cookbook that was not left out would be marked.
    // With none to ask about, no request goes out, yet the check counts as done and stores its
    // time.
    EXPECT_EQ(checkAll(), 0);
    EXPECT_EQ(versionRequests(), 0);
    EXPECT_EQ(checkedAt(), clock.nowMillis());
}

TEST_F(CookbookUpdateCheckTest, TwentyFiveMovedOnAreFetchedTwentyAtATime)
{
    QStringList cookbooks;
    for (int i = 0; i < 25; ++i) {
        const QString publication = u"pub"_s + QString::number(i);
        publish(publication, recipesJson({ u"Stock"_s }));
        cookbooks.append(download(publication));
        backend.community().movePublicationOn(publication, recipesJson({ u"Stock"_s, u"Soup"_s }));
    }
    // One check stops after 20 fetches. It answers with the 20 marks made so far and stores no
    // time, because a stored one would put the other five off for a day.
    EXPECT_EQ(checkAll(), 20);
    EXPECT_EQ(fetched().size(), 20);
    EXPECT_EQ(checkedAt(), std::nullopt);

    // Not forced and at once: the cut-short check left the spacing open.
    EXPECT_EQ(checkAll(), 25);
    // The log covers both checks, 20 fetches and then 5. As all 25 ids differ, the second check
    // passed over the cookbooks already marked.
    const QStringList all = fetched();
    EXPECT_EQ(all.size(), 25);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 25);
    EXPECT_EQ(checkedAt(), clock.nowMillis());
}

TEST_F(CookbookUpdateCheckTest, FetchesThatKeepFailingDoNotHoldTheLaterCookbooksBack)
{
    QStringList publications;
    for (int i = 0; i < 25; ++i) {
        const QString publication = u"pub"_s + QString::number(i);
        publish(publication, recipesJson({ u"Stock"_s }));
        download(publication);
        backend.community().movePublicationOn(publication, recipesJson({ u"Stock"_s, u"Soup"_s }));
        // A publication the catalogue lists but cannot answer readably.
        backend.admin().editPublication(publication)->recipes = Json("damaged");
        publications.append(publication);
    }
    EXPECT_EQ(checkAll(), 0);
    const QStringList first = fetched();
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(checkedAt(), std::nullopt);

    EXPECT_EQ(checkAll(), 0);
    const QStringList second = fetched().mid(20);
    ASSERT_EQ(second.size(), 20);
    QStringList untried = publications;
    for (const QString &id : first) {
        untried.removeOne(id);
    }
    ASSERT_EQ(untried.size(), 5);
    // The second check begins with the five not tried before, in the order of their download, and
    // spends its other 15 fetches on publications that failed. Starting with the same 20 again
    // would keep the five waiting for good.
    EXPECT_EQ(second.mid(0, 5), untried);
    // Every one was tried: the day's check is done.
    EXPECT_EQ(checkedAt(), clock.nowMillis());
    EXPECT_EQ(checkAll(), std::nullopt);
}

TEST_F(CookbookUpdateCheckTest, ALegacyDownloadIsRecognisedByItsPhotoFiles)
{
    publish(u"abc123"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    publish(u"xyz789"_s, recipesJson({ u"Stock"_s }));
    // Inserts a cookbook without source id or manifest, with one recipe for each cover path. The
    // step photos name abc123 in all three cookbooks, so their different outcomes come from the
    // cover paths and the cookbook ids.
    const auto legacy = [this](const QString &cookbookId, const QStringList &photos) {
        run([cookbookId, photos, this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = cookbookId, .name = u"Soups"_s, .createdAt = clock.nowLocal() });
            for (int i = 0; i < photos.size(); ++i) {
                const QString recipeId = cookbookId + u"-r"_s + QString::number(i);
                RecipesTable::insert(
                    executor, { .id = recipeId, .cookbookId = cookbookId, .title = i == 0 ? u"Stock"_s : u"Soup"_s, .imagePath = photos.at(i) });
                IngredientsTable::insert(executor, { .id = QString(recipeId + u"-i"_s), .recipeId = recipeId, .sortOrder = 0, .name = u"salt"_s });
                StepsTable::insert(executor,
                    { .id = QString(recipeId + u"-s"_s),
                        .recipeId = recipeId,
                        .sortOrder = 0,
                        .instruction = u"Cook."_s,
                        .imagePath = u"/photos/community/community_abc123_01234567-89ab-cdef-0123-456789abcdef_r0_s0.jpg"_s });
            }
        });
    };
    const QString uuid = u"0f0e0d0c-0b0a-4908-8706-050403020100"_s;
    const QString own = u"/photos/community/community_abc123_89abcdef-0123-4567-89ab-cdef01234567_cover.jpg"_s;
    // Both covers name abc123, one in a path with slashes and one with backslashes, and the ids
    // after it differ. Recognition therefore rests on the file name and the publication's part of
    // it.
    legacy(u"community_"_s + uuid, { own, u"C:\\photos\\community_abc123_aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee_cover.jpg"_s });
    // The covers name two publications, abc123 and xyz789. The cookbook is then left without a
    // source rather than tied to one of them.
    legacy(u"community_11111111-0b0a-4908-8706-050403020100"_s, { own, u"/p/community_xyz789_aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee_cover.jpg"_s });
    // The cover alone would point to abc123; the part_ in the cookbook's id rules it out.
    legacy(u"community_part_"_s + uuid, { own });

    EXPECT_EQ(QCoro::waitFor(updates.legacyPublicationOf(&databases.database(), u"community_"_s + uuid)), u"abc123"_s);
    EXPECT_EQ(checkAll(), 0);
    const std::optional<Cookbook> adopted = cookbook(u"community_"_s + uuid);
    EXPECT_EQ(adopted->communitySourceId(), u"abc123"_s);
    EXPECT_EQ(adopted->communitySourceVersion(), 1);
    // Its recipes' texts equal the publication's: both count as unedited from now on.
    const std::optional<CommunitySourceManifest> manifest = manifestOf(u"community_"_s + uuid);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->recipes.size(), 2);
    EXPECT_TRUE(manifest->recipes.at(0).second.localFingerprint);
    EXPECT_EQ(cookbook(u"community_11111111-0b0a-4908-8706-050403020100"_s)->communitySourceId(), std::nullopt);
    EXPECT_EQ(cookbook(u"community_part_"_s + uuid)->communitySourceId(), std::nullopt);
}

TEST_F(CookbookUpdateCheckTest, AnApplyBetweenTheReadAndTheWriteDropsTheMark)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    const QString id = download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Stock"_s }));
    // While the publication is fetched, another writer advances the cookbook's source version.
    std::optional<QCoro::Task<void>> advancing;
    // The callback runs when the publication is requested, so its update falls after the check has
    // read source version 1 and before it would write the mark.
    backend.failNext(u"/v1/community/p1", Fault::none().then([&] {
        advancing.emplace(databases.database().run(
            [id](Executor &executor) { executor.execute(u"UPDATE cookbooks SET community_source_version = 2 WHERE id = ?"_s, { id }); }));
    }));
    // The mark would offer version 2, which the cookbook now has as its source. The write has to
    // compare the source version again, and a mark that was not written is not counted.
    EXPECT_EQ(checkAll(), 0);
    ASSERT_TRUE(advancing);
    QCoro::waitFor(std::move(*advancing));
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
    EXPECT_EQ(cookbook(id)->communitySourceVersion(), 2);
}

TEST_F(CookbookUpdateCheckTest, CallersWhileACheckRunsShareItsAnswer)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s }));
    download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Soup"_s }));
    backend.failNext("POST", u"/v1/community/versions", Fault::delay(200ms));
    QCoro::Task<std::optional<int>> first = updates.checkAll(&databases.database(), false);
    EXPECT_TRUE(updates.checking());
    // Force does not start another check beside a running one: both callers get 1 from a single
    // request.
    QCoro::Task<std::optional<int>> second = updates.checkAll(&databases.database(), true);
    EXPECT_EQ(QCoro::waitFor(std::move(second)), 1);
    EXPECT_EQ(QCoro::waitFor(std::move(first)), 1);
    EXPECT_EQ(versionRequests(), 1);
    EXPECT_FALSE(updates.checking());
}

TEST_F(CookbookUpdateCheckTest, VersionsGoOutInBatchesAndAreReadByTheirContentType)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s }));
    // The é has different bytes in UTF-8 and Latin-1, so reading a body in the wrong encoding
    // would change the publisher id.
    backend.admin().editPublication(u"p1"_s)->publisherId = u"josé"_s;
    QStringList ids { u"p1"_s, u"p1"_s };
    // With p1 listed twice there are 451 entries but 450 distinct ids. The batches of 200, 200 and
    // 50 show that the repeat is dropped before the list is cut; otherwise the last would hold 51.
    for (int i = 0; i < 449; ++i) {
        ids.append(u"unknown"_s + QString::number(i));
    }
    using Encoding = ::bw::test::CommunityRoutes::VersionsEncoding;
    for (const Encoding encoding : { Encoding::JsonWithCharset, Encoding::JsonWithoutCharset, Encoding::Latin1Text }) {
        SCOPED_TRACE(int(encoding));
        backend.community().setVersionsEncoding(encoding);
        const qsizetype before = versionRequests();
        const std::optional<QHash<QString, CommunityVersion>> versions = QCoro::waitFor(community.getVersions(ids));
        ASSERT_TRUE(versions);
        EXPECT_EQ(*versions, (QHash<QString, CommunityVersion> { { u"p1"_s, { .version = 1, .publisherId = u"josé"_s } } }));
        const QList<::bw::test::LoggedRequest> sent = backend.requestsTo("POST", u"/v1/community/versions").mid(before);
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(memberOrNull(*sent.at(0).json, "ids").size(), 200);
        EXPECT_EQ(memberOrNull(*sent.at(1).json, "ids").size(), 200);
        EXPECT_EQ(memberOrNull(*sent.at(2).json, "ids").size(), 50);
    }

    // A later batch that fails loses the whole answer.
    backend.failNext("POST", u"/v1/community/versions", Fault::none());
    // The queued none lets the first batch through, so the 500 meets the second. A partial result
    // would make the ids of the lost batch look unlisted, and checkAll would clear the marks of
    // their cookbooks.
    backend.failNext("POST", u"/v1/community/versions", Fault::status(500));
    EXPECT_EQ(QCoro::waitFor(community.getVersions(ids)), std::nullopt);
    // Entries of another shape: a version that is no number is skipped, a publisher of another kind
    // fails the answer.
    backend.failNext("POST",
        u"/v1/community/versions",
        Fault::answer(::bw::test::FakeBackend::jsonAnswer(Json::parse(R"({"versions": {"a": {"version": "3"}, "b": {"version": 4}, "c": 5}})"))));
    // The version of a is a string and c is no object, so both drop out. b stays, and its absent
    // publisherId is accepted.
    EXPECT_EQ(QCoro::waitFor(community.getVersions({ u"a"_s, u"b"_s, u"c"_s })), (QHash<QString, CommunityVersion> { { u"b"_s, { .version = 4 } } }));
    backend.failNext("POST",
        u"/v1/community/versions",
        Fault::answer(::bw::test::FakeBackend::jsonAnswer(Json::parse(R"({"versions": {"b": {"version": 4, "publisherId": 7}}})"))));
    EXPECT_EQ(QCoro::waitFor(community.getVersions({ u"b"_s })), std::nullopt);
    backend.failNext("POST", u"/v1/community/versions", Fault::answer(::bw::test::FakeBackend::jsonAnswer(Json::parse(R"({"versions": []})"))));
    EXPECT_EQ(QCoro::waitFor(community.getVersions({ u"b"_s })), std::nullopt);
}

} // namespace
} // namespace bw::community::test

namespace bw::community::test {
namespace {

TEST_F(CookbookUpdateCheckTest, ACheckThatOutlivesItsObjectEndsWithoutReachingIt)
{
    publish(u"p1"_s, recipesJson({ u"Stock"_s }));
    const QString id = download(u"p1"_s);
    backend.community().movePublicationOn(u"p1"_s, recipesJson({ u"Soup"_s }));
    // The object under test refers to these preferences, so it is destroyed before them, both
    // while the request is still delayed.
    auto closing = std::make_unique<MemoryPreferences>();
    auto gone = std::make_unique<CommunityCookbookUpdates>(CommunityCookbookUpdates::Dependencies {
        .community = community, .preferences = *closing, .clock = clock, .accountId = {}, .downloader = downloader() });
    backend.failNext("POST", u"/v1/community/versions", Fault::delay(100ms));
    QCoro::Task<std::optional<int>> checking = gone->checkAll(&databases.database(), false);
    gone.reset();
    closing.reset();
    // When the versions arrive, the check has to notice that its object is gone before it uses a
    // member or the preferences. It ends with nullopt and sets no mark, although the publication
    // has changed.
    EXPECT_EQ(QCoro::waitFor(std::move(checking)), std::nullopt);
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
}

} // namespace
} // namespace bw::community::test
