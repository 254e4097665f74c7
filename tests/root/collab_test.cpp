/*
 * Checks the collaboration pieces the shopping screen uses, from the share sheet down to the
 * request that reaches a loopback server. Creating a link reads the list from the library, posts a
 * snapshot through the family service and ends in a signal from ShoppingListSharing. Membership
 * changes are made on the CollabService and observed through CollabListSeam, the object the
 * screen's services are given. Both paths need the database attached to the seam, which the
 * fixture's constructor does.
 */
#include "app/root/collabseams.h"

#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/ui/screens/shopping/sharing/shoppinglistsharing.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::LocalHttpServer;
using test::Response;

// The shopping screen's share sheet over the program's collaboration, the family service talking to a
// loopback backend.
class ProgramCollabTest : public testing::Test
{
protected:
    ProgramCollabTest()
    {
        snackbar.addHost(&host);
        session.signIn(u"user"_s, u"tok"_s);
        // Keeps each request in arrival order, so a test can look at what was sent after the
        // exchange is over.
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
        listSeam.setDatabase(databases.database());
        sharing->setServices(&services);
    }

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    collab::CollabService collab { preferences };
    CollabListSeam listSeam { collab };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    test::FakeSync sync;
    test::RecordingHomeWidgets homeWidgets;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The URL of "/" ends in a slash; chopping it leaves a base to which paths such as "/v1/share"
    // can be appended without doubling it.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    family::BackendFamilyService family { session.service() };
    QList<test::RecordedRequest> requests;
    Catalogue catalogue;
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = listSeam,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue,
        .signedIn = [this] { return session.isSignedIn(); } } };
    // Declared last and so destroyed first, while the services it was pointed at still exist.
    std::unique_ptr<ShoppingListSharing> sharing = std::make_unique<ShoppingListSharing>();
};

TEST_F(ProgramCollabTest, AOneTimeLinkCarriesTheListsSnapshot)
{
    // Two items go into the default list, and i2 is then marked as deleted while its row stays in
    // the table. The snapshot has to leave it out.
    QCoro::waitFor(databases.database().run([](Executor &executor) {
        ShoppingDao dao(executor);
        dao.insertItem({ .id = u"i1"_s, .listId = u"list_default"_s, .name = u"Milk"_s, .quantity = u"2"_s, .isChecked = true, .sortOrder = 3 });
        dao.insertItem({ .id = u"i2"_s, .listId = u"list_default"_s, .name = u"Gone"_s, .sortOrder = 4 });
        executor.execute(u"UPDATE shopping_list_items SET deleted_at = 1 WHERE id = 'i2'"_s);
    }));
    // The route must be in place before the link is asked for, as the request goes out while the
    // test waits below.
    server.route(
        "POST", u"/v1/share", Response::json(uR"({"code": "K7P2", "url": "https://share.example.com/s/K7P2", "expiresAt": "2026-12-17T10:00:00Z"})", 201));
    QSignalSpy created(sharing.get(), &ShoppingListSharing::linkCreated);

    sharing->createOneTimeLink(u"list_default"_s);

    // The wait runs the event loop, which both the client and the loopback server in this process
    // need to make progress.
    ASSERT_TRUE(created.wait(5000));
    const auto post = std::find_if(requests.cbegin(), requests.cend(), [](const test::RecordedRequest &r) { return r.path == u"/v1/share"_s; });
    ASSERT_NE(post, requests.cend());
    // A body that does not parse becomes an empty Json, which the next assertion turns down.
    const Json body = parseJson(QByteArrayView(post->body)).value.value_or(Json());
    ASSERT_TRUE(body.contains("snapshot"));
    const Json &snapshot = body["snapshot"];
    EXPECT_EQ(snapshot.value("name", ""), "Shopping List");
    ASSERT_EQ(snapshot["items"].size(), 1U);
    // Comparing the text also pins the order of the keys, and that an unset unit or note is sent
    // as null instead of being dropped.
    EXPECT_EQ(toJsonText(snapshot["items"][0]), uR"({"id":"i1","name":"Milk","quantity":"2","unit":null,"isChecked":true,"note":null,"sortOrder":3})"_s);
}

TEST_F(ProgramCollabTest, TheScreensHearOfEveryChangeOfMembership)
{
    QSignalSpy changes(&listSeam, &neighbours::CollabService::revisionChanged);
    // The change is made on the service itself, so the one signal counted below shows that the
    // seam passes it on.
    QCoro::waitFor(collab.markCollab(u"l1"_s, u"check"_s));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(listSeam.isCollab(u"l1"_s));
    // The "check" permission allows ticking items off but not editing the list.
    EXPECT_FALSE(listSeam.canEdit(u"l1"_s));
    EXPECT_TRUE(listSeam.canCheck(u"l1"_s));
}

} // namespace
} // namespace bw
