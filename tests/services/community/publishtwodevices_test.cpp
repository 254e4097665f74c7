/*
 * Takes one cookbook through a chain of steps on simulated devices that share a single fake
 * backend: publish, approve, download, edits on both sides, republish, update, unpublish. Each
 * step builds on what the one before left in the databases, the photo records and the backend, so
 * the steps cannot be reordered or run alone. The publisher's half calls the publishing services
 * directly, while the receiver's half goes through the models of the cookbook screens. Every check
 * on the receiving side follows a move of that device's clock, and its database is settled before
 * results are read.
 */
#include "tests/services/community/publishingdevice.h"

#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/communityupdatesseam.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"
#include "app/ui/screens/cookbooks/cookbookupdatesheetmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using test::PublishingDevice;

// Ana publishes a cookbook with photos from her device; Ben downloads it whole on his and changes one
// recipe of it; Ana changes two, adds one and republishes. Ben's cookbook screens find the update, and
// his sheet takes the new and the changed recipes but keeps his own soup; a later change of it he takes;
// once Ana has unpublished, there is nothing to update from.
TEST(PublishTwoDevices, ACookbookPublishedDownloadedAndRepublished)
{
    // Declared before the devices, so it is destroyed after them; all three are built on this one
    // backend.
    test::FakeBackend backend;
    backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
    backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    backend.addAccount({ .id = u"mod"_s, .email = u"mod@example.org"_s, .name = u"Mod"_s, .role = u"admin"_s });
    PublishingDevice ana(backend, u"ana"_s);
    PublishingDevice ben(backend, u"ben"_s);
    // A third device with the admin role, needed only to approve the first publication.
    PublishingDevice moderator(backend, u"mod"_s, u"admin"_s);

    const QDateTime created = ana.clock.nowLocal();
    ana.run([created](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"family"_s, .name = u"Family dinners"_s, .createdAt = created, .updatedAt = created });
    });
    // The ingredient texts are keys as well as data: the UPDATE statements further down find their
    // rows by exact wording. If a text changes here but not there, the statement matches no row
    // and the edit silently does not happen.
    const struct
    {
        const char *title;
        QStringList lines;
        QColor colour;
    } dishes[] = {
        { "Soup", { u"2 carrots"_s, u"1 l stock"_s }, Qt::darkYellow },
        { "Stew", { u"500 g beef"_s, u"2 onions"_s }, Qt::darkRed },
        { "Salad", { u"1 lettuce"_s }, Qt::darkGreen },
        { "Bread", { u"500 g flour"_s, u"7 g yeast"_s }, Qt::lightGray },
        { "Cake", { u"3 eggs"_s, u"200 g sugar"_s }, Qt::magenta },
    };
    for (const auto &dish : dishes) {
        const QString title = QString::fromUtf8(dish.title);
        // The lower-case title becomes the recipe id and the photo name: "Soup" gives the id
        // "soup" and the photo "soup.jpg". Later statements on Ana's database rely on those ids.
        ana.addRecipe(u"family"_s, title.toLower(), title, dish.lines, ana.photo(title.toLower() + u".jpg"_s, dish.colour));
    }

    // Preparing and publishing are separate steps, so the number of photos can be checked before
    // anything is sent: one for each of the five dishes.
    const PreparedPublish first = ana.prepare(u"family"_s, u"Family dinners"_s);
    EXPECT_EQ(first.photos.size(), 5);
    const PublishRunResult published = ana.publish(first);
    ASSERT_TRUE(published.success) << published.message.value_or(QString()).toStdString();
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    // A first publication waits for review, which is why the moderator approves it before Ben's
    // download.
    EXPECT_EQ(published.status, u"pending_review"_s);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 5);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 5);
    ASSERT_TRUE(QCoro::waitFor(moderator.admin.approvePublication(id)));

    // Ben's copy, with its photos.
    const QString bensCookbook = ben.downloadWhole(id);
    // The id of the cookbook in Ben's library. The helpers below capture this variable by
    // reference, so it must stay unchanged to the end.
    ASSERT_FALSE(bensCookbook.isEmpty());
    const QList<Recipe> bensRecipes = ben.recipesOf(bensCookbook);
    ASSERT_EQ(bensRecipes.size(), 5);
    for (const Recipe &recipe : bensRecipes) {
        SCOPED_TRACE(recipe.title().toStdString());
        ASSERT_TRUE(recipe.imagePath());
        EXPECT_TRUE(QFileInfo(*recipe.imagePath()).isFile());
    }
    // Ben's own edit. The row is found by its text alone, and of the five recipes only the soup
    // has "2 carrots", so one line of one recipe changes.
    ben.execute(u"UPDATE ingredients SET name = '3 carrots' WHERE name = '2 carrots'"_s);

    // Untouched, Ana's publication is as she sent it.
    std::optional<MyPublication> own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    // Compares Ana's library with the publication before any edit; a difference here would mean
    // that publishing itself altered something.
    const test::TaskOutcome<PublicationCheck> untouched = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(untouched.value) << test::failureText(untouched.failure);
    EXPECT_EQ(untouched.value->change, PublicationChange::Unchanged);

    // One hour passes on Ana's clock before her edits.
    ana.clock.advanceMillis(3'600'000);
    ana.execute(u"UPDATE ingredients SET name = '1.5 l stock' WHERE recipe_id = 'soup' AND name = '1 l stock'"_s);
    ana.execute(u"UPDATE ingredients SET name = '3 onions' WHERE recipe_id = 'stew' AND name = '2 onions'"_s);
    ana.addRecipe(u"family"_s, u"pie"_s, u"Pie"_s, { u"4 apples"_s, u"1 pastry"_s }, ana.photo(u"pie.jpg"_s, Qt::darkCyan));

    // The publication record read before the edits still holds, because nothing has been sent
    // since.
    const test::TaskOutcome<PublicationCheck> changed = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(changed.value) << test::failureText(changed.failure);
    EXPECT_EQ(changed.value->change, PublicationChange::Changed);
    // A check that finds changes also brings the prepared publish, which the republish below uses
    // as it is.
    ASSERT_TRUE(changed.value->prepared);
    // Without this the first publish would be counted too, and the uploads below would come to 6
    // instead of 1.
    backend.clearLog();
    // Passing the id updates the existing publication instead of making a second one; the same id
    // has to come back.
    const PublishRunResult republished = ana.publish(*changed.value->prepared, id, own->title);
    ASSERT_TRUE(republished.success) << republished.message.value_or(QString()).toStdString();
    EXPECT_EQ(republished.publicationId, id);
    // Only the new photo goes up; the five already on the server are the publication's.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 1);
    EXPECT_EQ(backend.requestsTo("PUT", QString(u"/v1/community/"_s + id + u"/recipes"_s)).size(), 1);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 6);
    // Read again, because the earlier record describes the publication before the republish. Five
    // recipes and the pie make six.
    own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->recipeCount, 6);
    EXPECT_EQ(QCoro::waitFor(ana.updater.check(*own)).change, PublicationChange::Unchanged);

    // Ben's side: the cookbook screens over his library, the real update service behind them.
    community::CommunityCookbookUpdates updates({ .community = ben.community,
        .preferences = ben.preferences,
        .clock = ben.clock,
        .accountId = [] { return std::optional(u"ben"_s); },
        .downloader = [&ben](QList<std::pair<QString, QString>> items,
                          std::function<void(int)> onProgress) { return ben.images.downloadAndSaveImages(std::move(items), std::move(onProgress)); },
        .ownPublicationSources = [&ben] { return ben.records.publishSourceCookbookIds(); } });
    // The screens reach the update service through this seam. Each object from here on is built
    // from those above it and destroyed before them, so the order of the declarations matters.
    neighbours::CommunityUpdatesSeam seam(updates);
    Catalogue catalogue;
    SettingsNotifier settings { ben.preferences };
    CookbookSelection selection { settings, ben.databases };
    // The test never runs these timers itself, so the snackbar's message can still be read after
    // the sheet has been applied.
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    snackbar.addHost(&bannerHost);
    CookbookScreens screens({ .databases = ben.databases,
        .selection = selection,
        .clock = ben.clock,
        .catalogue = catalogue,
        .documentsFolder = ben.folders.folders().documents,
        .snackbar = &snackbar,
        .communityUpdates = &seam });
    CookbooksScreenModel grid;
    grid.setServices(&screens);
    // A cookbook that is not in the grid counts as having no badge.
    const auto badgeShown = [&grid, &bensCookbook] {
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QModelIndex index = grid.index(row);
            if (grid.data(index, CookbooksScreenModel::IdRole).toString() == bensCookbook) {
                return grid.data(index, CookbooksScreenModel::HasUpdateRole).toBool();
            }
        }
        return false;
    };
    // The spy is made before the check starts, so no signal can be missed. wait() only sees
    // signals that arrive while it runs; the count covers one emitted during the call itself.
    // Settling afterwards lets the check's database work finish before the test reads.
    const auto pull = [&grid, &ben] {
        QSignalSpy checked(&grid, &CookbooksScreenModel::updatesChecked);
        grid.checkForUpdates();
        EXPECT_TRUE(checked.wait(10000) || checked.size() > 0);
        test::settleDatabase(ben.databases.database());
    };
    // The services and the cookbook id are set before load() uses them. The sheet is returned by
    // pointer because a QObject can be neither copied nor moved. The wait ends in any state but
    // Loading, so callers must check which one was reached.
    const auto openSheet = [&screens, &bensCookbook] {
        auto sheet = std::make_unique<CookbookUpdateSheetModel>();
        sheet->setServices(&screens);
        sheet->setCookbookId(bensCookbook);
        sheet->load();
        EXPECT_TRUE(QTest::qWaitFor([&sheet] { return sheet->state() != CookbookUpdateSheetModel::Loading; }, 10000));
        return sheet;
    };
    // The sheet asks to be closed once it has applied the choices; the library is read only after
    // that and after the database has settled.
    const auto applySheet = [&ben](CookbookUpdateSheetModel &sheet) {
        QSignalSpy closing(&sheet, &CookbookUpdateSheetModel::closeRequested);
        sheet.apply(false);
        EXPECT_TRUE(closing.wait(10000) || closing.size() > 0);
        test::settleDatabase(ben.databases.database());
    };
    const auto titleOf = [](const QVariantList &rows) {
        QStringList titles;
        for (const QVariant &row : rows) {
            titles.append(row.toMap().value(u"title"_s).toString());
        }
        return titles;
    };

    // Empty both when the cookbook row is missing and when it carries no mark.
    const auto markedVersion = [&ben, &bensCookbook]() -> std::optional<qint64> {
        const std::optional<Cookbook> row = ben.cookbook(bensCookbook);
        return row ? row->communityUpdateVersion() : std::nullopt;
    };

    // Ben's clock moves on by 31 seconds before every pull in this test.
    ben.clock.advanceMillis(31'000);
    // Selected before the check, since the screens are asked below about the selected cookbook and
    // not about this id.
    selection.select(bensCookbook);
    pull();
    EXPECT_TRUE(markedVersion().has_value());
    EXPECT_TRUE(badgeShown());
    EXPECT_TRUE(screens.selectedCookbookHasUpdate());
    EXPECT_EQ(catalogue.texts().cookbookUpdateBannerBody(), u"The creator changed this cookbook since you downloaded it."_s);
    {
        std::unique_ptr<CookbookUpdateSheetModel> sheet = openSheet();
        ASSERT_EQ(sheet->state(), CookbookUpdateSheetModel::Reviewing);
        // The pie is new; the stew and the soup changed. The soup counts as changed although Ben
        // edited it as well.
        EXPECT_EQ(sheet->addedHeading(), u"1 new recipe"_s);
        EXPECT_EQ(sheet->changedHeading(), u"2 changed recipes"_s);
        EXPECT_EQ(titleOf(sheet->added()), QStringList { u"Pie"_s });
        // Gathers the changed recipes that Ben has edited himself. The stew is not among them, as
        // only Ana touched it.
        QStringList ownEdits;
        for (const QVariant &row : sheet->changedRecipes()) {
            if (row.toMap().value(u"ownEdits"_s).toBool()) {
                ownEdits.append(row.toMap().value(u"title"_s).toString());
            }
        }
        EXPECT_EQ(ownEdits, QStringList { u"Soup"_s });
        // Applied without any choice made: a recipe with own edits then stays as Ben has it, and
        // the others are taken.
        applySheet(*sheet);
    }
    EXPECT_EQ(snackbar.current() ? snackbar.current()->message() : QString(), u"\"Family dinners\" is up to date"_s);
    QStringList titles;
    for (const Recipe &recipe : ben.recipesOf(bensCookbook)) {
        titles.append(recipe.title());
    }
    // Expected in title order, so the pie stands between the cake and the salad and not at the
    // end.
    EXPECT_EQ(titles, (QStringList { u"Bread"_s, u"Cake"_s, u"Pie"_s, u"Salad"_s, u"Soup"_s, u"Stew"_s }));
    // Looks a recipe up by title in Ben's library and gives its lines in their sort order. An
    // unknown title gives an empty list.
    const auto linesOf = [&ben, &bensCookbook](const QString &title) {
        QStringList names;
        for (const Recipe &recipe : ben.recipesOf(bensCookbook)) {
            if (recipe.title() == title) {
                const QList<Ingredient> lines = ben.run([id = recipe.id()](Executor &executor) {
                    return IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order"_s, { id });
                });
                for (const Ingredient &line : lines) {
                    names.append(line.name());
                }
            }
        }
        return names;
    };
    EXPECT_EQ(linesOf(u"Stew"_s), (QStringList { u"500 g beef"_s, u"3 onions"_s }));
    // Ben's soup is kept whole: his 3 carrots stay, and Ana's 1.5 l of stock does not come in
    // beside them.
    EXPECT_EQ(linesOf(u"Soup"_s), (QStringList { u"3 carrots"_s, u"1 l stock"_s }));
    EXPECT_FALSE(badgeShown());

    // A second check offers nothing.
    ben.clock.advanceMillis(31'000);
    pull();
    // The soup still differs from Ana's, but a change that was passed over is not offered again
    // while the publication stays the same.
    EXPECT_FALSE(markedVersion().has_value());

    // Ana changes the soup once more; Ben takes her version over his own.
    ana.execute(u"UPDATE ingredients SET name = '2 l stock' WHERE recipe_id = 'soup' AND name = '1.5 l stock'"_s);
    const PublishRunResult third = ana.publish(ana.prepare(u"family"_s, u"Family dinners"_s), id, u"Family dinners"_s);
    ASSERT_TRUE(third.success);
    ben.clock.advanceMillis(31'000);
    pull();
    {
        std::unique_ptr<CookbookUpdateSheetModel> sheet = openSheet();
        ASSERT_EQ(sheet->state(), CookbookUpdateSheetModel::Reviewing);
        // Only the soup has changed since the last update. Stopping here on a mismatch also keeps
        // first() below from being called on an empty list.
        ASSERT_EQ(titleOf(sheet->changedRecipes()), QStringList { u"Soup"_s });
        sheet->chooseNewVersion(sheet->changedRecipes().first().toMap().value(u"key"_s).toString(), true);
        applySheet(*sheet);
    }
    // Taking the new version replaces the whole recipe: Ben's 3 carrots go back to 2, together
    // with the new amount of stock.
    EXPECT_EQ(linesOf(u"Soup"_s), (QStringList { u"2 carrots"_s, u"2 l stock"_s }));

    // Ana republishes and then unpublishes while Ben's copy is marked.
    ana.execute(u"UPDATE ingredients SET name = '4 onions' WHERE recipe_id = 'stew' AND name = '3 onions'"_s);
    ASSERT_TRUE(ana.publish(ana.prepare(u"family"_s, u"Family dinners"_s), id, u"Family dinners"_s).success);
    ben.clock.advanceMillis(31'000);
    // This pull has to come between the republish and the unpublishing, or the copy would carry no
    // mark when its source disappears.
    pull();
    ASSERT_TRUE(badgeShown());
    ASSERT_TRUE(QCoro::waitFor(ana.community.unpublish(id)));
    {
        std::unique_ptr<CookbookUpdateSheetModel> sheet = openSheet();
        EXPECT_EQ(sheet->state(), CookbookUpdateSheetModel::SourceGone);
        EXPECT_EQ(sheet->message(), u"This cookbook is no longer available in the Community, so there is nothing to update from. Your copy stays as it is."_s);
    }
    // No apply has settled the database this time. Opening the sheet on a missing source is enough
    // to take the mark away.
    test::settleDatabase(ben.databases.database());
    EXPECT_FALSE(markedVersion().has_value());
    ben.clock.advanceMillis(31'000);
    pull();
    EXPECT_FALSE(badgeShown());
    // Ana's 4 onions were published but never applied, so Ben still has the 3 from his last
    // update.
    EXPECT_EQ(linesOf(u"Stew"_s), (QStringList { u"500 g beef"_s, u"3 onions"_s }));
}

} // namespace
} // namespace bw::community
