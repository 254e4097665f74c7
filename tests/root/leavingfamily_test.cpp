/*
 * Follows one user through leaving two shared cookbooks, with LeavingFamily joined to a fake
 * backend, a real library, the sync engine and the cookbook selection. The test first attaches the
 * collaborators step by step and shows that a leave is refused until the family client, the engine
 * and a confirmation are all there. It then goes through a declined leave, one of an unselected
 * cookbook, one the server fails and one that succeeds. These steps share their state: each starts
 * from the shares, rows and selection the one before left behind.
 */
#include "app/root/accountservices.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// The cookbook screens' "leave" as the program wires it: the family client against the fake backend,
// the library's copy removed through the sync engine, and the selection that moves on.
TEST(LeavingASharedCookbook, TheScreensLeaveGoesToTheServerThenRemovesTheCopyAndMovesTheSelectionOn)
{
    test::FakeBackend backend;
    backend.addAccount({ .id = u"owner1"_s, .email = u"owner1@example.org"_s });
    backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
    // The backend starts with two shares held by u1, and the share counts below go 2, 1, 0 as
    // cookbooks are left.
    backend.family().makeFamily({ u"owner1"_s, u"u1"_s });
    backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-s"_s, u"u1"_s, u"edit"_s);
    backend.family().share(u"owner1"_s, u"cookbook"_s, u"cb-t"_s, u"u1"_s, u"read"_s);

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders providers { folders.folders(), clock };
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    CookbookSelection selection { settings, providers };
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService auth(*client, backend.baseUrl());
    auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
    collab::CollabService collab { preferences };
    collab.setDatabase(providers.database());
    family::BackendFamilyService family { auth.service() };
    sync::NoCollaboration nothingShared;
    sync::SyncService engine({ .requests = auth.service(), .preferences = preferences, .clock = clock, .startWait = {}, .collaboration = nothingShared });
    engine.setDatabase(providers.database());

    // Runs a job on the library and blocks until its result is there, so each check sees the
    // finished state.
    const auto run = [&providers](auto job) { return QCoro::waitFor(providers.database().run(std::move(job))); };
    // The local copies carry the same ids and owner as the backend's shares, which ties a row here
    // to the share that is given up there.
    run([](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"cb-s"_s, .name = u"Olive's"_s, .sharedOwnerId = u"owner1"_s });
        RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"cb-s"_s, .title = u"Pie"_s });
        CookbooksTable::insert(executor, { .id = u"cb-t"_s, .name = u"Teas"_s, .sharedOwnerId = u"owner1"_s });
    });
    QCoro::waitFor(collab.markCollabCookbook(u"cb-s"_s, u"edit"_s, std::nullopt, u"owner1"_s));
    QCoro::waitFor(collab.markCollabCookbook(u"cb-t"_s, u"read"_s, std::nullopt, u"owner1"_s));
    // An edit still waiting to be sent, so that the end of the test can show that leaving clears
    // it.
    QCoro::waitFor(collab.markRecipeDirty(u"r1"_s));
    settings.setCurrentCookbook(u"cb-s"_s);
    // Read once and passed to several attempts; the value stays usable here whatever happens to
    // the row.
    const Cookbook shared = *run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb-s"_s); });

    LeavingFamily leaving { collab };
    // Before the root has attached the family client and the engine, nothing can be left.
    EXPECT_FALSE(QCoro::waitFor(leaving.confirmLeaveCookbook(shared)));
    EXPECT_EQ(backend.family().shares().size(), 2);

    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    // The failure message checked further down needs a host to show in.
    snackbar.addHost(&host);
    const Catalogue catalogue;
    leaving.attachFamily(family, selection, snackbar, catalogue);
    leaving.attachSync(engine);
    // Nor without a way to ask first.
    EXPECT_FALSE(QCoro::waitFor(leaving.confirmLeaveCookbook(shared)));
    EXPECT_EQ(backend.family().shares().size(), 2);

    // Both variables are captured by reference: the test reads which names were asked about, and
    // changes the answer later without attaching a new confirmation.
    QStringList asked;
    bool answer = false;
    leaving.attachConfirmation([&asked, &answer](QString cookbookName) -> QCoro::Task<bool> {
        asked.append(cookbookName);
        co_return answer;
    });
    // A no leaves everything as it was, and asks nothing of the server.
    EXPECT_FALSE(QCoro::waitFor(leaving.confirmLeaveCookbook(shared)));
    // One entry, holding the cookbook's name: the user was asked once in this attempt.
    EXPECT_EQ(asked, QStringList { u"Olive's"_s });
    EXPECT_EQ(backend.family().shares().size(), 2);
    EXPECT_TRUE(collab.isCollabCookbook(u"cb-s"_s));
    // Declining is not a failure, so no message appears.
    EXPECT_EQ(snackbar.current(), nullptr);
    EXPECT_EQ(settings.settings().currentCookbookId, u"cb-s"_s);

    answer = true;
    // Leaving a cookbook that is not the selected one keeps the selection.
    const Cookbook other = *run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb-t"_s); });
    EXPECT_TRUE(QCoro::waitFor(leaving.confirmLeaveCookbook(other)));
    // Only the share of cb-t is gone; that of cb-s is still needed for the steps below.
    EXPECT_EQ(backend.family().shares().size(), 1);
    EXPECT_FALSE(run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb-t"_s); }).has_value());
    EXPECT_EQ(settings.settings().currentCookbookId, u"cb-s"_s);
    // A server that does not take the leave changes nothing here, and the user is told.
    backend.failNext("DELETE", u"/v1/family/shares/", test::Fault::status(500), 1, test::FakeBackend::PathMatch::Prefix);
    // The fault is set for a single request, so it is used up here and the same call goes through
    // further down. It matches by prefix because the path goes on after "shares/".
    EXPECT_FALSE(QCoro::waitFor(leaving.confirmLeaveCookbook(shared)));
    ASSERT_TRUE(snackbar.current());
    EXPECT_EQ(snackbar.current()->message(), catalogue.texts().cookbookLeaveFailed());
    // The mark and the row are both still there, so the cookbook remains usable and the leave can
    // be tried again.
    EXPECT_TRUE(collab.isCollabCookbook(u"cb-s"_s));
    EXPECT_TRUE(run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb-s"_s); }).has_value());

    EXPECT_TRUE(QCoro::waitFor(leaving.confirmLeaveCookbook(shared)));
    EXPECT_TRUE(backend.family().shares().isEmpty());
    EXPECT_FALSE(run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb-s"_s); }).has_value());
    // The recipe goes with its cookbook; left behind, it would point at a cookbook that no longer
    // exists.
    EXPECT_EQ(run([](Executor &executor) { return executor.select(u"SELECT id FROM recipes WHERE id = 'r1'"_s).size(); }), 0);
    EXPECT_FALSE(collab.isCollabCookbook(u"cb-s"_s));
    // r1 was marked dirty at the start. If the mark outlived the recipe, there would be a pending
    // edit with nothing to send.
    EXPECT_TRUE(collab.dirtyCookbookRecipeIds().isEmpty());
    // The selected cookbook is gone, so the selection falls back to the starter cookbook, which
    // this test never inserted itself.
    EXPECT_EQ(settings.settings().currentCookbookId, u"starter"_s);
}

} // namespace
} // namespace bw
