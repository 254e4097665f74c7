#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/screens/community/detail/communitydownloadflow.h"
#include "app/ui/screens/community/publications/mypublicationsmodel.h"
#include "app/ui/screens/community/publications/mypublicationsstate.h"
#include "app/ui/screens/community/publications/publicationrules.h"
#include "app/ui/screens/community/publish/communitypublishstate.h"
#include "tests/support/databasesettling.h"
#include "tests/ui/screens/community/communityfeeddevice.h"
#include "tests/ui/screens/community/publish/publishlibrary.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::CommunityFeedDevice;
using test::PublishLibrary;

// The screens' states of one device, as its pages make them.
std::unique_ptr<MyPublicationsState> openMyPublications(CommunityFeedDevice &device)
{
    auto state = std::make_unique<MyPublicationsState>();
    state->setServices(&device.screens);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->loading() && !state->checking(); }, 15000));
    return state;
}

QHash<QString, bool> changedMarks(const MyPublicationsState &state)
{
    QHash<QString, bool> marks;
    for (int row = 0; row < state.model().rowCount(); ++row) {
        const QModelIndex index = state.model().index(row, 0);
        marks.insert(index.data(MyPublicationsModel::PublicationIdRole).toString(), index.data(MyPublicationsModel::ChangedRole).toBool());
    }
    return marks;
}

std::optional<community::UpdateAllSummary> updateAll(CommunityFeedDevice &device, MyPublicationsState &state)
{
    state.updateAllChanged();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !device.updateAllSlot.running() && device.updateAllProgress.value() && device.updateAllProgress.value()->summary; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading() && !state.checking(); }, 15000));
    const std::optional<community::UpdateAllProgress> &progress = device.updateAllProgress.value();
    return progress && progress->summary ? std::optional(*progress->summary) : std::nullopt;
}

bool feedLists(CommunityScreenState &feed, const QString &publicationId)
{
    feed.load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !feed.loading(); }, 10000));
    const QAbstractItemModel &rows = *feed.publications();
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.index(row, 0).data(CommunityPublicationFeedModel::IdRole).toString() == publicationId) {
            return true;
        }
    }
    return false;
}

// Ana publishes her five breads through the wizard from her device; the publication waits for review
// until a moderator approves it from theirs, and only then reaches Ben's feed. Ben downloads it; Ana
// changes two breads, her list marks the publication and her update of all republishes it, which Ben's
// forced check then finds. On a second device of Ana's, with no copy of the breads, the publication is
// listed without a mark and the update of all says it is not linked there.
TEST(PublishAcrossDevices, PublishedReviewedDownloadedChangedAndUpdated)
{
    CommunityFeedDevice ana;
    CommunityFeedDevice ben(&ana.backend);
    CommunityFeedDevice moderator(&ana.backend);
    CommunityFeedDevice anasLaptop(&ana.backend);
    ana.signInAs(u"ana"_s);
    ben.signInAs(u"ben"_s);
    moderator.signInAs(u"mod"_s, u"admin"_s);
    anasLaptop.signInAs(u"ana"_s);

    PublishLibrary::seed(ana.databases.database(), ana.folders.folders().documents + u"/images"_s, ana.clock.nowLocal(), {});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::optional<QList<Cookbook>> &listed = ana.databases.allCookbooks().value();
        return listed && listed->size() == 5;
    }));

    // The wizard, preselected on the breads as the share sheet would hand them over.
    auto wizard = std::make_unique<CommunityPublishState>();
    wizard->setServices(&ana.screens);
    wizard->setInitialCookbookId(PublishLibrary::five);
    wizard->start();
    QCoro::waitFor(wizard->readPreselection());
    ASSERT_EQ(wizard->step(), 2);
    wizard->setIncludePhotos(false);
    // The breads' outside sub-recipes stay at home.
    ana.subRecipeAnswer = [](const QStringList &) { return std::optional(QStringList {}); };
    QCoro::waitFor(wizard->publish());
    ASSERT_EQ(wizard->progressView(), CommunityPublishState::Done) << wizard->errorText().toStdString();
    ASSERT_TRUE(ana.snackbar.current());
    EXPECT_EQ(ana.snackbar.current()->message(), u"Your publication is under review. It will be visible once it is approved."_s);
    wizard.reset();

    const std::unique_ptr<MyPublicationsState> anasList = openMyPublications(ana);
    ASSERT_EQ(anasList->count(), 1);
    const QString id = anasList->model().index(0, 0).data(MyPublicationsModel::PublicationIdRole).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(anasList->model().index(0, 0).data(MyPublicationsModel::StatusRole).toString(), u"pending_review"_s);
    EXPECT_EQ(anasList->changedCount(), 0);

    // Ben's feed of cookbooks: nothing until the moderator's device approves it.
    CommunityScreenState bensFeed;
    bensFeed.setServices(&ben.screens);
    bensFeed.chooseMode(true);
    EXPECT_FALSE(feedLists(bensFeed, id));
    ASSERT_TRUE(QCoro::waitFor(moderator.admin.approvePublication(id)));
    EXPECT_TRUE(feedLists(bensFeed, id));

    // Ben downloads it whole.
    CommunityDownloadFlow download;
    download.setServices(&ben.screens);
    download.setPublicationId(id);
    const community::PublicationFetchResult fetched = QCoro::waitFor(ben.community.fetchPublication(id));
    ASSERT_TRUE(fetched.detail);
    download.setDetail(QVariant::fromValue(*fetched.detail));
    QCoro::waitFor(download.run(std::nullopt, std::nullopt, false));
    const QString bensCookbook = QCoro::waitFor(ben.databases.database().run([id](Executor &executor) {
        for (const Cookbook &cookbook : CookbookDao(executor).getAllCookbooks()) {
            if (cookbook.communitySourceId() == id) {
                return cookbook.id();
            }
        }
        return QString();
    }));
    ASSERT_FALSE(bensCookbook.isEmpty());

    // Ana changes two breads: her list marks the publication, and its update of all republishes it.
    ana.clock.advanceMillis(3'600'000);
    QCoro::waitFor(ana.databases.database().run(
        [](Executor &executor) { executor.execute(u"UPDATE recipes SET title = title || ' (rested overnight)' WHERE id IN ('bread-1', 'bread-2')"_s); }));
    anasList->load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !anasList->loading() && !anasList->checking(); }, 15000));
    EXPECT_EQ(changedMarks(*anasList).value(id), true);
    EXPECT_EQ(anasList->changedCount(), 1);
    const std::optional<community::UpdateAllSummary> updated = updateAll(ana, *anasList);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->updated.size(), 1);
    EXPECT_EQ(updated->noSource, 0);
    EXPECT_TRUE(updated->failures.isEmpty());
    EXPECT_EQ(anasList->changedCount(), 0);

    // Ben's forced check finds the new version and marks his copy.
    community::CommunityCookbookUpdates updates({ .community = ben.community,
        .preferences = ben.preferences,
        .clock = ben.clock,
        .accountId = [] { return std::optional(u"ben"_s); },
        .downloader = [&ben](QList<std::pair<QString, QString>> items,
                          std::function<void(int)> onProgress) { return ben.images.downloadAndSaveImages(std::move(items), std::move(onProgress)); },
        .ownPublicationSources = [&ben] { return ben.publishRecords.publishSourceCookbookIds(); } });
    ben.clock.advanceMillis(31'000);
    QCoro::waitFor(updates.checkAll(&ben.databases.database(), true));
    test::settleDatabase(ben.databases.database());
    const std::optional<Cookbook> bensCopy
        = QCoro::waitFor(ben.databases.database().run([bensCookbook](Executor &executor) { return CookbookDao(executor).getCookbookById(bensCookbook); }));
    ASSERT_TRUE(bensCopy);
    EXPECT_TRUE(bensCopy->communityUpdateVersion().has_value());

    // Ana's laptop lists the publication without a mark; its update of all finds it linked nowhere here.
    const std::unique_ptr<MyPublicationsState> laptopList = openMyPublications(anasLaptop);
    EXPECT_EQ(changedMarks(*laptopList), (QHash<QString, bool> { { id, false } }));
    EXPECT_EQ(laptopList->changedCount(), 0);
    const std::optional<community::UpdateAllSummary> unlinked = updateAll(anasLaptop, *laptopList);
    ASSERT_TRUE(unlinked);
    EXPECT_TRUE(unlinked->updated.isEmpty());
    EXPECT_EQ(unlinked->noSource, 1);
    const publications::SummaryForm form = publications::summaryForm(anasLaptop.catalogue.texts(), *unlinked);
    QStringList lines;
    for (const publications::SummaryLine &line : form.lines) {
        lines.append(line.text);
    }
    EXPECT_TRUE(lines.contains(u"1 is not linked to a cookbook on this device. Update it on its own with Push update."_s))
        << lines.join(u" | "_s).toStdString();
}

// A cookbook's "Post to Community" hands the cookbook over as the route's extra; the wizard the router
// then builds takes it from the page's arguments, as the page does, and opens on the step it allows.
TEST(PublishFromAShareSheet, TheHandedOverCookbookOpensTheWizardOnTheStepItAllows)
{
    CommunityFeedDevice device;
    device.signInAs(u"ana"_s);
    PublishLibrary::seed(device.databases.database(), device.folders.folders().documents + u"/images"_s, device.clock.nowLocal(), {});
    const struct
    {
        QString cookbookId;
        int step;
        QString banner;
    } cases[] = {
        { PublishLibrary::five, 2, {} },
        { PublishLibrary::four, 1, u"Need at least 5 recipes to publish (has 4)"_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.cookbookId.toStdString());
        while (device.snackbar.current()) {
            device.snackbar.dismissCurrent();
        }
        device.screens.openPublishWizardFor(row.cookbookId);
        const RoutePage page = device.router.pages().last();
        ASSERT_EQ(page.screen, u"CommunityPublishScreen"_s);
        auto wizard = std::make_unique<CommunityPublishState>();
        wizard->setServices(&device.screens);
        wizard->setInitialCookbookId(page.arguments.value(u"initialCookbookId"_s).toString());
        wizard->setCookbook(page.arguments.value(u"cookbook"_s).toString());
        wizard->start();
        QCoro::waitFor(wizard->readPreselection());
        EXPECT_EQ(wizard->step(), row.step);
        EXPECT_EQ(device.snackbar.current() ? device.snackbar.current()->message() : QString(), row.banner);
        device.router.pop();
    }
}

} // namespace
} // namespace bw
