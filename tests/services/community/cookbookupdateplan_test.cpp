/*
 * Exercises the two steps of a cookbook update, planFor and apply, and the retry of photos that
 * did not arrive. planFor compares the current publication with the download's manifest and the
 * local copies. apply writes the choices made on that plan and has to look at the database again,
 * since rows can change after planning or while photos download. The manifest links the steps: it
 * records the creator's version last seen, the fingerprints of unedited copies and the missing
 * photos, so what one apply leaves there decides what the next plan offers.
 */
#include "tests/services/community/cookbookupdatesfixture.h"

#include <QFileInfo>

namespace bw::community::test {
namespace {

// "ana"'s cookbook as "ben" downloaded it, and her next version. Of its recipes Alpha stays as it
// was, Bravo (which Ben edited) and Charlie change, Delta leaves the publication, Echo (which Ben put
// in the trash) changes, Foxtrot (which Ben moved to a cookbook of his) leaves, and Golf is new.
class CookbookUpdatePlanTest : public CookbookUpdatesFixture
{
protected:
    // The cookbook mine has to exist before prepare moves Foxtrot into it.
    CookbookUpdatePlanTest()
    {
        run([this](Executor &executor) { CookbooksTable::insert(executor, { .id = u"mine"_s, .name = u"Mine"_s, .createdAt = clock.nowLocal() }); });
        prepare(u"p1"_s);
    }

    // Makes the local changes on the copies of version 1 and then moves the publication on. The
    // mark is set by hand, so no check has to run first. Another call with a new publication id
    // points cookbookId at a fresh download.
    void prepare(const QString &publicationId)
    {
        publish(publicationId, recipesJson({ u"Alpha"_s, u"Bravo"_s, u"Charlie"_s, u"Delta"_s, u"Echo"_s, u"Foxtrot"_s }));
        cookbookId = download(publicationId);
        editNotes(recipeTitled(cookbookId, u"Bravo"_s)->id(), u"Less salt"_s);
        trashRecipe(recipeTitled(cookbookId, u"Echo"_s)->id());
        execute(u"UPDATE recipes SET cookbook_id = 'mine' WHERE id = ?"_s, { recipeTitled(cookbookId, u"Foxtrot"_s)->id() });
        execute(u"UPDATE cookbooks SET image_path = '/photos/my-cover.jpg', community_update_version = 2 WHERE id = ?"_s, { cookbookId });
        Json next = Json::array({ recipeJson(u"Alpha"_s),
            recipeJson(u"Bravo"_s, u"Simmer."_s),
            recipeJson(u"Charlie"_s, u"Simmer."_s),
            recipeJson(u"Echo"_s, u"Simmer."_s),
            recipeJson(u"Golf"_s) });
        backend.community().movePublicationOn(publicationId, std::move(next), u"Soups II"_s);
    }

    CookbookUpdatePlan plan()
    {
        const std::optional<CookbookUpdatePlan> planned = QCoro::waitFor(updates.planFor(&databases.database(), cookbookId));
        EXPECT_TRUE(planned);
        return planned.value_or(CookbookUpdatePlan {});
    }

    // Plans and applies in one go. Tests that change the database between the two steps call
    // updates.apply with a plan taken earlier.
    std::optional<CookbookUpdateResult> apply(CookbookUpdateChoices choices)
    {
        return QCoro::waitFor(updates.apply(&databases.database(), plan(), std::move(choices)));
    }

    QString stepOf(const QString &recipeId)
    {
        const QList<Step> steps = run([recipeId](Executor &executor) { return StepsTable::select(executor, u"WHERE recipe_id = ?"_s, { recipeId }); });
        return steps.isEmpty() ? QString() : steps.first().instruction();
    }

    QString cookbookId;
};

TEST_F(CookbookUpdatePlanTest, ThePlanTellsTheCreatorsChangesFromTheUsersOwn)
{
    const CookbookUpdatePlan planned = plan();
    EXPECT_EQ(planned.version, 2);
    EXPECT_EQ(planned.publicationId, u"p1"_s);
    ASSERT_EQ(planned.added.size(), 1);
    EXPECT_EQ(planned.added.first().title, u"Golf"_s);
    EXPECT_EQ(planned.added.first().index, 4);
    // Echo changed as well, but its copy is in the trash, so it appears under kept and is not
    // offered. Bravo's edited note is what sets editedLocally.
    ASSERT_EQ(planned.changed.size(), 2);
    EXPECT_EQ(planned.changed.at(0).key, u"bravo"_s);
    EXPECT_TRUE(planned.changed.at(0).editedLocally);
    EXPECT_EQ(planned.changed.at(1).key, u"charlie"_s);
    EXPECT_FALSE(planned.changed.at(1).editedLocally);
    // Foxtrot has left the publication too, but its copy is no longer in this cookbook, so Delta
    // alone is offered for removal.
    ASSERT_EQ(planned.removed.size(), 1);
    EXPECT_EQ(planned.removed.first().title, u"Delta"_s);
    EXPECT_EQ(planned.newTitle, u"Soups II"_s);
    EXPECT_FALSE(planned.descriptionChanged);
    EXPECT_TRUE(planned.kept.contains(u"alpha"_s));
    EXPECT_TRUE(planned.kept.contains(u"echo"_s));

    // A renamed cookbook keeps its name.
    execute(u"UPDATE cookbooks SET name = 'Winter' WHERE id = ?"_s, { cookbookId });
    EXPECT_EQ(plan().newTitle, std::nullopt);
}

TEST_F(CookbookUpdatePlanTest, ApplyWritesWhatEachChoiceSays)
{
    struct Case
    {
        const char *what;
        CookbookUpdateChoices choices;
        bool golf;
        QString bravoStep;
        QString charlieStep;
        bool deltaTrashed;
        QString name;
    };
    // By default the edited Bravo keeps Cook., the unedited Charlie takes Simmer., Delta stays and
    // Golf is added; the three middle rows turn one of these round at a time. In the last row
    // skipAll wins over useNew and remove: Bravo and Delta are left alone and the name stays
    // Soups.
    const QList<Case> cases {
        { "the defaults", {}, true, u"Cook."_s, u"Simmer."_s, false, u"Soups II"_s },
        { "the new Bravo", { .useNew = { u"bravo"_s } }, true, u"Simmer."_s, u"Simmer."_s, false, u"Soups II"_s },
        { "Delta removed", { .remove = { u"delta"_s } }, true, u"Cook."_s, u"Simmer."_s, true, u"Soups II"_s },
        { "Golf skipped", { .skipAdded = { u"golf"_s } }, false, u"Cook."_s, u"Simmer."_s, false, u"Soups II"_s },
        { "all skipped", { .useNew = { u"bravo"_s }, .remove = { u"delta"_s }, .skipAll = true }, false, u"Cook."_s, u"Cook."_s, false, u"Soups"_s },
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases.at(i);
        SCOPED_TRACE(c.what);
        // Each case over a download of its own.
        if (i > 0) {
            prepare(u"p1-"_s + QString::number(i));
        }
        const QString echo = run([id = cookbookId](Executor &executor) {
            return executor.selectFirst(u"SELECT id FROM recipes WHERE title = 'Echo' AND cookbook_id = ?"_s, { id })->value(u"id").toText();
        });
        const std::optional<CookbookUpdateResult> result = apply(c.choices);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->failedPhotos, 0);

        EXPECT_EQ(recipeTitled(cookbookId, u"Golf"_s).has_value(), c.golf);
        const std::optional<Recipe> bravo = recipeTitled(cookbookId, u"Bravo"_s);
        EXPECT_EQ(stepOf(bravo->id()), c.bravoStep);
        // Taking the new Bravo replaces the whole copy, the user's note included; the two are not
        // merged.
        EXPECT_EQ(bravo->notes(), c.bravoStep == u"Cook."_s ? std::optional(u"Less salt"_s) : std::nullopt);
        EXPECT_EQ(stepOf(recipeTitled(cookbookId, u"Charlie"_s)->id()), c.charlieStep);
        EXPECT_EQ(recipeTitled(cookbookId, u"Delta"_s)->deletedAt().has_value(), c.deltaTrashed);
        // Trashed and moved copies are left as they are.
        EXPECT_EQ(stepOf(echo), u"Cook."_s);
        EXPECT_EQ(recipeTitled(u"mine"_s, u"Foxtrot"_s)->deletedAt(), std::nullopt);

        const std::optional<Cookbook> row = cookbook(cookbookId);
        EXPECT_EQ(row->name(), c.name);
        EXPECT_EQ(row->imagePath(), u"/photos/my-cover.jpg"_s);
        // This holds for skipAll as well: the version counts as seen, so the source version moves
        // to 2 and the mark goes.
        EXPECT_EQ(row->communitySourceVersion(), 2);
        EXPECT_EQ(row->communityUpdateVersion(), std::nullopt);
        const std::optional<CommunitySourceManifest> manifest = manifestOf(cookbookId);
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->title, u"Soups II"_s);
        QStringList keys;
        for (const auto &[key, entry] : manifest->recipes) {
            keys.append(key);
        }
        // The manifest follows the publication and not the choices. Delta drops out even where its
        // copy stays in the cookbook, and a skipped Golf is listed without a local id, so that the
        // next plan does not take it for new.
        EXPECT_EQ(keys, (QStringList { u"alpha"_s, u"bravo"_s, u"charlie"_s, u"echo"_s, u"golf"_s }));
        EXPECT_EQ(manifest->recipe(u"golf"_s)->localId.has_value(), c.golf);

        // What was seen is not offered again.
        EXPECT_FALSE(plan().hasChanges());
    }
}

TEST_F(CookbookUpdatePlanTest, ApplyOnACookbookDeletedMeanwhileWritesNothing)
{
    const CookbookUpdatePlan planned = plan();
    trashCookbook(cookbookId);
    const std::optional<Cookbook> before = cookbook(cookbookId);
    // The plan was made while the cookbook was still in place. apply has to check the row again
    // before it writes; comparing the whole row also covers its source version and its mark.
    EXPECT_EQ(QCoro::waitFor(updates.apply(&databases.database(), planned, {})), std::nullopt);
    EXPECT_EQ(cookbook(cookbookId), before);
    EXPECT_FALSE(recipeTitled(cookbookId, u"Golf"_s));
    EXPECT_EQ(stepOf(recipeTitled(cookbookId, u"Charlie"_s)->id()), u"Cook."_s);
}

TEST_F(CookbookUpdatePlanTest, AnEditThatArrivesWhileThePhotosDownloadIsKept)
{
    backend.community().addPhoto(u"p1"_s, u"covers/charlie.jpg"_s, photoBytes());
    Json next = Json::array({ recipeJson(u"Alpha"_s),
        recipeJson(u"Bravo"_s, u"Simmer."_s),
        recipeJson(u"Charlie"_s, u"Roast."_s, u"covers/charlie.jpg"_s),
        recipeJson(u"Echo"_s, u"Simmer."_s),
        recipeJson(u"Golf"_s) });
    // Charlie is the one recipe here with a photo, which gives apply a download to wait for while
    // the edit arrives.
    backend.community().movePublicationOn(u"p1"_s, std::move(next));
    const QString charlie = recipeTitled(cookbookId, u"Charlie"_s)->id();
    const CookbookUpdatePlan planned = plan();
    ASSERT_EQ(planned.changed.size(), 2);
    EXPECT_FALSE(planned.changed.at(1).editedLocally);

    // The sync writes Ben's edit of Charlie from another device while the photos download.
    std::optional<QCoro::Task<void>> syncing;
    // Runs when apply turns to the photos, after the plan has called Charlie unedited. syncing
    // lies outside the callback so that the test can wait for the write.
    beforePhotos = [&] {
        syncing.emplace(databases.database().run([charlie, this](Executor &executor) {
            RecipesTable::update(executor, { .notes = u"From my phone"_s, .updatedAt = clock.nowLocal() }, u"id = ?"_s, { charlie });
        }));
    };
    // With no choices given, Charlie would take Roast. by default. The edit found at writing time
    // makes apply keep that copy, note and step alike, while the rest of the update, such as Golf,
    // goes through.
    ASSERT_TRUE(QCoro::waitFor(updates.apply(&databases.database(), planned, {})));
    ASSERT_TRUE(syncing);
    QCoro::waitFor(std::move(*syncing));
    const std::optional<Recipe> kept = recipeTitled(cookbookId, u"Charlie"_s);
    EXPECT_EQ(kept->notes(), u"From my phone"_s);
    EXPECT_EQ(stepOf(charlie), u"Cook."_s);
    EXPECT_TRUE(recipeTitled(cookbookId, u"Golf"_s));

    // The creator's next change of Charlie finds the copy edited.
    beforePhotos = {};
    backend.community().movePublicationOn(u"p1"_s,
        Json::array({ recipeJson(u"Alpha"_s),
            recipeJson(u"Bravo"_s, u"Simmer."_s),
            recipeJson(u"Charlie"_s, u"Grill."_s),
            recipeJson(u"Echo"_s, u"Simmer."_s),
            recipeJson(u"Golf"_s) }));
    // Bravo's Simmer. was seen at the last apply, so Charlie alone has changed. editedLocally has
    // to be true: had apply recorded the kept copy as unedited, this update would replace the note
    // by default.
    const CookbookUpdatePlan later = plan();
    ASSERT_EQ(later.changed.size(), 1);
    EXPECT_EQ(later.changed.first().key, u"charlie"_s);
    EXPECT_TRUE(later.changed.first().editedLocally);
}

// Downloads whose photos matter.
class CookbookUpdatePhotosTest : public CookbookUpdatesFixture
{
protected:
    static Json withStepPhoto(Json recipe, const QString &path)
    {
        recipe["steps"][0]["imagePath"] = jsonString(path);
        return recipe;
    }
};

TEST_F(CookbookUpdatePhotosTest, WithoutPhotosNoneIsPlannedAndTheRetryClearsTheMissingOnes)
{
    backend.community().addPhoto(u"p1"_s, u"covers/soup.jpg"_s, photoBytes());
    publish(u"p1"_s, Json::array({ recipeJson(u"Soup"_s, u"Cook."_s, u"covers/soup.jpg"_s) }));
    // The download leaves photos out although the backend has the cover, so its absence is no
    // failure and the update must not fetch it either.
    const QString id = download(u"p1"_s, false);
    backend.community().movePublicationOn(u"p1"_s, Json::array({ recipeJson(u"Soup"_s, u"Simmer."_s, u"covers/soup.jpg"_s) }));
    photosAsked = 0;
    const std::optional<CookbookUpdatePlan> planned = QCoro::waitFor(updates.planFor(&databases.database(), id));
    ASSERT_TRUE(planned);
    ASSERT_EQ(planned->changed.size(), 1);
    ASSERT_TRUE(QCoro::waitFor(updates.apply(&databases.database(), *planned, {})));
    EXPECT_EQ(photosAsked, 0);
    EXPECT_EQ(recipeTitled(id, u"Soup"_s)->imagePath(), std::nullopt);

    std::optional<CommunitySourceManifest> manifest = manifestOf(id);
    manifest->missingPhotos = { { .key = u"soup"_s, .slot = -1, .serverPath = u"covers/soup.jpg"_s } };
    execute(u"UPDATE cookbooks SET community_manifest = ? WHERE id = ?"_s, { manifest->encode(), id });
    // The entry put in by hand is cleared without a fetch, because this cookbook was downloaded
    // without photos. The 0 says that none was tried.
    EXPECT_EQ(QCoro::waitFor(updates.retryMissingPhotos(&databases.database(), id, 20)), 0);
    EXPECT_TRUE(manifestOf(id)->missingPhotos.isEmpty());
    EXPECT_EQ(photosAsked, 0);
}

TEST_F(CookbookUpdatePhotosTest, AMissingPhotoIsRetriedFiveTimesAndPlacedOnlyWhereItStillFits)
{
    publish(u"p1"_s,
        Json::array({ recipeJson(u"Soup"_s, u"Cook."_s, u"covers/soup.jpg"_s),
            withStepPhoto(recipeJson(u"Stew"_s), u"steps/stew.jpg"_s),
            recipeJson(u"Pie"_s, u"Bake."_s, u"covers/pie.jpg"_s) }));
    const QString id = download(u"p1"_s);
    // None of the three paths is on the backend yet. The download succeeds all the same and lists
    // them in the manifest as missing.
    ASSERT_EQ(manifestOf(id)->missingPhotos.size(), 3);
    // Stew loses its step before its photo arrives; Pie's photo arrives at the second try.
    const QString stew = recipeTitled(id, u"Stew"_s)->id();
    execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { stew });

    const auto retry = [&] { return QCoro::waitFor(updates.retryMissingPhotos(&databases.database(), id, 20)); };
    // The answer counts the photos tried, not those placed: all three fail here.
    EXPECT_EQ(retry(), 3);
    // Stew's photo is not found either: it waits like Soup's, while its step is gone.
    QList<CommunityMissingPhoto> missing = manifestOf(id)->missingPhotos;
    ASSERT_EQ(missing.size(), 3);
    EXPECT_EQ(missing.at(0).attempts, 1);

    backend.community().addPhoto(u"p1"_s, u"covers/pie.jpg"_s, photoBytes());
    backend.community().addPhoto(u"p1"_s, u"steps/stew.jpg"_s, photoBytes());
    // Pie's photo is placed. Stew's can now be had, but its step is gone, so the entry is dropped
    // and nothing is written to the recipe. Soup fails for the second time and stays listed.
    EXPECT_EQ(retry(), 3);
    const std::optional<Recipe> pie = recipeTitled(id, u"Pie"_s);
    ASSERT_TRUE(pie->imagePath());
    EXPECT_TRUE(QFileInfo(*pie->imagePath()).isFile());
    const std::optional<CommunitySourceManifest> manifest = manifestOf(id);
    EXPECT_EQ(manifest->photosOnDevice.value(u"covers/pie.jpg"_s), *pie->imagePath());
    ASSERT_EQ(manifest->missingPhotos.size(), 1);
    EXPECT_EQ(manifest->missingPhotos.first().serverPath, u"covers/soup.jpg"_s);
    EXPECT_EQ(manifest->missingPhotos.first().attempts, 2);
    // Placing the photo keeps the copy unedited for the next update.
    EXPECT_EQ(manifest->recipe(u"pie"_s)->localFingerprint, QCoro::waitFor(localRecipeFingerprint(databases.database(), pie->id())));
    EXPECT_EQ(recipeTitled(id, u"Stew"_s)->imagePath(), std::nullopt);

    for (const int attempts : { 3, 4 }) {
        EXPECT_EQ(retry(), 1);
        ASSERT_EQ(manifestOf(id)->missingPhotos.size(), 1);
        EXPECT_EQ(manifestOf(id)->missingPhotos.first().attempts, attempts);
    }
    // The fifth failed try removes the entry. The stored count for Soup went 1, 2, 3, 4, so a 5 is
    // not seen in the manifest, and the next retry has nothing left to do.
    EXPECT_EQ(retry(), 1);
    EXPECT_TRUE(manifestOf(id)->missingPhotos.isEmpty());
    EXPECT_EQ(retry(), 0);
}

TEST_F(CookbookUpdatePhotosTest, ALegacyDownloadRecordsOnlyTheCopiesWhoseTextIsTheCreators)
{
    publish(u"abc123"_s, recipesJson({ u"Stock"_s, u"Soup"_s }));
    const QString id = u"community_0f0e0d0c-0b0a-4908-8706-050403020100"_s;
    run([id, this](Executor &executor) {
        CookbooksTable::insert(executor, { .id = id, .name = u"Soups"_s, .createdAt = clock.nowLocal(), .communitySourceId = u"abc123"_s });
        for (const QString &title : { u"Soup"_s, u"Stock"_s }) {
            RecipesTable::insert(executor, { .id = title, .cookbookId = id, .title = title });
            IngredientsTable::insert(executor, { .id = QString(title + u"-i"_s), .recipeId = title, .sortOrder = 0, .name = u"salt"_s });
            StepsTable::insert(executor,
                { .id = QString(title + u"-s"_s), .recipeId = title, .sortOrder = 0, .instruction = title == u"Soup"_s ? u"Stir well."_s : u"Cook."_s });
        }
    });
    const std::optional<CookbookUpdatePlan> planned = QCoro::waitFor(updates.planFor(&databases.database(), id));
    ASSERT_TRUE(planned);
    // With no manifest to compare with, a text that differs from the publication is taken as the
    // user's edit and not as an update. Stock equals the creator's text and gets a fingerprint.
    // Soup has Stir well. against the published Cook., so it is matched by its local id but gets
    // none.
    EXPECT_FALSE(planned->hasChanges());
    EXPECT_TRUE(planned->kept.value(u"stock"_s).localFingerprint);
    EXPECT_EQ(planned->kept.value(u"soup"_s).localId, u"Soup"_s);
    EXPECT_EQ(planned->kept.value(u"soup"_s).localFingerprint, std::nullopt);
    EXPECT_EQ(planned->matched.value(u"soup"_s), u"Soup"_s);
}

TEST_F(CookbookUpdatePhotosTest, AGonePublicationClearsTheMarkAndSaysSo)
{
    publish(u"p1"_s, recipesJson({ u"Soup"_s }));
    const QString id = download(u"p1"_s);
    execute(u"UPDATE cookbooks SET community_update_version = 2 WHERE id = ?"_s, { id });
    backend.admin().editPublication(u"p1"_s)->status = u"unpublished"_s;
    // outcomeOf holds the exception so that the row can be read afterwards. The mark has to be
    // cleared although planFor throws, or the cookbook would go on offering an update that cannot
    // be fetched.
    const ::bw::test::TaskOutcome<std::optional<CookbookUpdatePlan>> planned = ::bw::test::outcomeOf(updates.planFor(&databases.database(), id));
    ASSERT_TRUE(planned.failure);
    EXPECT_THROW(std::rethrow_exception(planned.failure), CommunitySourceUnavailable);
    EXPECT_EQ(cookbook(id)->communityUpdateVersion(), std::nullopt);
}

} // namespace
} // namespace bw::community::test
