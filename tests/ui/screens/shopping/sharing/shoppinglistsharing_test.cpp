/*
 * Checks what the sharing of a shopping list offers and does: the entries of its share sheet,
 * one-time links, the list as text, the banner for restricted lists and the initials of its
 * members. The sharing object works on a real database in a test folder and a real family service
 * that talks to a loopback server. Results are read where a user would meet them, in the snackbar,
 * the clipboard and the share facility, or in the object's signals. Links and texts are made
 * asynchronously, so those tests wait for the outcome with the event loop running.
 */
#include "app/ui/screens/shopping/sharing/shoppinglistsharing.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/services/family/familyservice.h"
#include "app/services/family/resourcesharesheet.h"
#include "app/services/family/sharedmembers.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::LocalHttpServer;
using test::Response;

// The server's answer to a link request. Of its fields, the tests expect the url to be passed on.
constexpr QStringView createdLink = uR"({"code": "K7P2", "url": "https://share.example.com/s/K7P2", "expiresAt": "2026-12-17T10:00:00Z"})";

// Takes the place of the family sheet and keeps the arguments of each call as one list, in the
// order id, name, type.
class RecordingShareSheet final : public family::ResourceShareSheet
{
public:
    void show(const QString &resourceId, const QString &name, const QString &resourceType) override
    {
        shown.append({ resourceId, name, resourceType });
    }
    QList<QStringList> shown;
};

// The sharing of a list over a library file, the family service over the loopback server, and the
// clipboard and the share facility as fakes.
class ShoppingListSharingTest : public testing::Test
{
protected:
    // Every test starts signed in and with a sharing object that has its services. A test for the
    // signed-out state has to sign out itself.
    ShoppingListSharingTest()
    {
        snackbar.addHost(&host);
        session.signIn(u"user"_s, u"tok"_s);
        // Collects every request, including the members' reads that no test asks for directly.
        // Checks therefore filter by path or method and do not rely on the total.
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
        sharing->setServices(&services);
    }

    // Blocks until the row is written, so a test can use the list right after. The quantity is 2
    // for every item, which lets the text test show that quantities are left out.
    void item(const QString &id, const QString &name, qint64 sortOrder, bool checked)
    {
        QCoro::waitFor(databases.database().run([=](Executor &executor) {
            ShoppingDao(executor).insertItem(
                { .id = id, .listId = u"list_default"_s, .name = name, .quantity = u"2"_s, .isChecked = checked, .sortOrder = sortOrder });
        }));
    }
    // Empty text means that no banner is showing.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Waits up to five seconds for exactly this text, and prints the banner that was there instead
    // when the check fails.
    void waitForBanner(const QString &message)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return banner() == message; }, 5000)) << banner().toStdString();
    }

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    test::FakeCollab collab;
    test::FakeSync sync;
    test::RecordingHomeWidgets homeWidgets;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    family::BackendFamilyService family { backend };
    // The function is asked for the token when needed and gives empty text once the session has
    // ended, so signing out takes effect without a new object.
    family::SharedMembers members { family, [this] { return session.isSignedIn() ? session.token() : QString(); } };
    FakeClipboard clipboard;
    FakeSystemShare share;
    QList<test::RecordedRequest> requests;
    Catalogue catalogue;
    // Holds references and pointers to the members above, so it has to be declared after them. The
    // signed-in state is a function for the same reason as the token: it follows the session
    // during a test.
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue,
        .signedIn = [this] { return session.isSignedIn(); },
        .clipboard = &clipboard,
        .share = &share,
        .members = &members } };
    // Held by pointer so that a test can destroy it while a request is running. Being declared
    // after the services, it is also destroyed before them.
    std::unique_ptr<ShoppingListSharing> sharing = std::make_unique<ShoppingListSharing>();
    std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
};

TEST_F(ShoppingListSharingTest, TheSheetOffersTheFamilyShareOnlyWhereItCanBeShown)
{
    // Builds the sheet anew on each call, so the same helper shows the entries before and after
    // the services are exchanged.
    const auto actions = [this] {
        QStringList found;
        for (const QVariant &entry : sharing->shareSheet(u"Groceries"_s).value(u"entries"_s).toList()) {
            found.append(entry.toMap().value(u"action"_s).toString());
        }
        return found;
    };
    EXPECT_EQ(sharing->shareSheet(u"Groceries"_s).value(u"title"_s).toString(), u"Share \"Groceries\""_s);
    // The fixture's services have no family sheet, and the family entry is left out.
    EXPECT_EQ(actions(), (QStringList { u"link"_s, u"text"_s }));

    RecordingShareSheet sheet;
    ShoppingServices withSheet { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue,
        .familySheet = &sheet } };
    sharing->setServices(&withSheet);
    // With a sheet to show, the family entry appears between the other two, so the order is part
    // of the check.
    EXPECT_EQ(actions(), (QStringList { u"link"_s, u"family"_s, u"text"_s }));
    // The anchor is left empty, as the family sheet receives only the id, the name and the type.
    sharing->runEntry(u"family"_s, u"list_default"_s, u"Groceries"_s, {});
    EXPECT_EQ(sheet.shown, (QList<QStringList> { { u"list_default"_s, u"Groceries"_s, u"shopping_list"_s } }));
}

TEST_F(ShoppingListSharingTest, SignedOutTheLinkAsksForASignInAndSendsNothing)
{
    // The route exists although it must not be used, so a request sent by mistake would be
    // answered and counted like a proper one.
    server.route("POST", u"/v1/share", Response::json(createdLink, 201));
    session.signOut();
    // The members' read that the signed-in start made may still arrive; only a link request counts.
    const auto linkRequests = [this] {
        return std::count_if(requests.cbegin(), requests.cend(), [](const test::RecordedRequest &request) { return request.path == u"/v1/share"_s; });
    };
    // Records each change of the banner, not only the last one, so a loading banner that flashed
    // up first would be noticed.
    QStringList shown;
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &snackbar, [&] { shown.append(banner()); });
    sharing->createOneTimeLink(u"list_default"_s);
    EXPECT_EQ(banner(), u"Sign in to create share links"_s);
    // No link is being made, so no request for one can still come.
    EXPECT_FALSE(sharing->busy());
    // Exactly one change: the request to sign in, with no loading banner before it.
    EXPECT_EQ(shown, QStringList { u"Sign in to create share links"_s });
    EXPECT_EQ(linkRequests(), 0);
}

TEST_F(ShoppingListSharingTest, ACreatedLinkOpensTheLinkSheetAfterTheLoadingBanner)
{
    // The delay leaves time to see the busy state and the loading banner before the answer
    // arrives.
    server.route("POST", u"/v1/share", Response::json(createdLink, 201).delayedBy(100ms));
    QSignalSpy created(sharing.get(), &ShoppingListSharing::linkCreated);
    sharing->createOneTimeLink(u"list_default"_s);
    // Both the banner and the busy state are set within the call, before the event loop runs
    // again.
    EXPECT_EQ(banner(), u"Generating link..."_s);
    EXPECT_TRUE(sharing->busy());
    ASSERT_TRUE(created.wait(5000));
    // The signal carries the full address from the answer, not the short code.
    EXPECT_EQ(created.first().first().toString(), u"https://share.example.com/s/K7P2"_s);
    EXPECT_FALSE(sharing->busy());
    QList<test::RecordedRequest> posts;
    // Only the POST is of interest. The members' read may be among the requests too, and it is a
    // GET.
    std::copy_if(requests.cbegin(), requests.cend(), std::back_inserter(posts), [](const test::RecordedRequest &r) { return r.method == "POST"; });
    ASSERT_EQ(posts.size(), 1);
    const Json body = parseJson(QByteArrayView(posts.first().body)).value.value_or(Json());
    EXPECT_EQ(body.value("resourceType", ""), "shopping_list");
    EXPECT_EQ(body.value("resourceId", ""), "list_default");
    // The fake collaboration builds no copy, so none is sent.
    EXPECT_FALSE(body.contains("snapshot"));
}

TEST_F(ShoppingListSharingTest, ARefusedLinkSaysItFailed)
{
    server.route("POST", u"/v1/share", Response::json(uR"({"error": "boom"})", 500));
    QSignalSpy created(sharing.get(), &ShoppingListSharing::linkCreated);
    sharing->createOneTimeLink(u"list_default"_s);
    waitForBanner(u"Failed to create link"_s);
    // A failed request shows up only in the banner. The signal that would open the link sheet is
    // not sent.
    EXPECT_TRUE(created.isEmpty());
}

TEST_F(ShoppingListSharingTest, ClosingTheScreenWhileTheLinkIsMadeShowsNothing)
{
    // Holds the answer back long enough for the sharing object to be destroyed first.
    server.route("POST", u"/v1/share", Response::json(createdLink, 201).delayedBy(150ms));
    QStringList shown;
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &snackbar, [&] { shown.append(banner()); });
    sharing->createOneTimeLink(u"list_default"_s);
    // Stands for the screen closing. The request goes on without the object, and its end still has
    // to clear the loading banner.
    sharing.reset();
    // The loading banner goes when the answer comes; neither a link sheet (no sharing left to ask) nor
    // a failure shows after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner().isEmpty(); }, 5000)) << banner().toStdString();
    // Two changes and no more: the loading banner, then none.
    EXPECT_EQ(shown, (QStringList { u"Generating link..."_s, QString() }));
}

TEST_F(ShoppingListSharingTest, CopyAndShareHandTheAddressOnAndReportOnlyTheCopy)
{
    sharing->copyLink(u"https://share.example.com/s/K7P2"_s);
    EXPECT_EQ(clipboard.text(), u"https://share.example.com/s/K7P2"_s);
    // Copying changes nothing the user could see on the screen, so it is confirmed in a banner.
    EXPECT_EQ(banner(), u"Link copied!"_s);

    sharing->shareLink(u"https://share.example.com/s/K7P2"_s, QRectF(10, 20, 30, 40));
    ASSERT_EQ(share.texts().size(), 1);
    EXPECT_EQ(share.texts().first().text, u"https://share.example.com/s/K7P2"_s);
    EXPECT_EQ(share.texts().first().subject, u"Shared from Brindlewick"_s);
    // The rectangle arrives unchanged, so the caller decides where the share facility is anchored.
    EXPECT_EQ(share.texts().first().anchor, QRectF(10, 20, 30, 40));
}

TEST_F(ShoppingListSharingTest, TheListAsTextHasTheRuleAndATickPerItemWithoutQuantities)
{
    // One open and one ticked item, with sort orders 0 and 1, so the text shows both kinds of box
    // and a fixed order.
    item(u"i1"_s, u"milk"_s, 0, false);
    item(u"i2"_s, u"eggs"_s, 1, true);
    sharing->runEntry(u"text"_s, u"list_default"_s, u"Groceries"_s, QRectF(1, 2, 3, 4));
    // The items are read from the database first, so the text reaches the share facility only
    // after the event loop has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !share.texts().isEmpty(); }, 5000));
    // The name, a rule of twenty U+2500 characters, then one line per item. The stored quantity of
    // 2 appears nowhere, and the last item ends with a line break too.
    EXPECT_EQ(share.texts().first().text, u"Groceries\n"_s + QString(20, QChar(0x2500)) + u"\n☐ milk\n☑ eggs\n"_s);
    EXPECT_EQ(share.texts().first().subject, u"Groceries"_s);
    EXPECT_EQ(share.texts().first().anchor, QRectF(1, 2, 3, 4));
    EXPECT_EQ(banner(), QString());
}

TEST_F(ShoppingListSharingTest, TheBannerOfAListTheUserMayNotEdit)
{
    struct Case
    {
        const char *permission;
        QString text;
    };
    // Only check has a wording of its own. A value the app does not know, here owner-only, is
    // treated like read, the most restricted case, while add and full need no banner. An empty
    // text in this table also means that the banner is not shown.
    const QList<Case> cases {
        { "check", u"Shared list · you can tick items off, but not add or remove them"_s },
        { "read", u"Shared list · view only"_s },
        { "owner-only", u"Shared list · view only"_s },
        { "add", QString() },
        { "full", QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.permission);
        // Replaces the permission of the case before, as all cases use the same list.
        collab.permissions.insert(u"list_b"_s, QString::fromLatin1(c.permission));
        const QVariantMap banner = sharing->collabBanner(u"list_b"_s);
        EXPECT_EQ(banner.value(u"shown"_s).toBool(), !c.text.isEmpty());
        EXPECT_EQ(banner.value(u"text"_s).toString(), c.text);
    }
    // A list nobody shares with the user has none.
    EXPECT_FALSE(sharing->collabBanner(u"list_default"_s).value(u"shown"_s).toBool());
}

TEST_F(ShoppingListSharingTest, TwoGrantsOfAListMakeThreeMembersWithTheUserOnce)
{
    // Both grants name the same owner, who must be counted once. The second name has spaces around
    // it and begins with a small accented letter, so its initial has to be trimmed and raised to a
    // capital beyond ASCII.
    server.route("GET", u"/v1/family/shares", Response::json(uR"({"granted": [
        {"id": "g1", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Ann"}},
        {"id": "g2", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "check", "owner": {"name": "Me"}, "sharedWith": {"name": " émile "}}],
        "received": []})"));
    QSignalSpy changed(sharing.get(), &ShoppingListSharing::membersChanged);
    // Starts the read of the grants. The spy is made before it, so the change cannot be missed.
    members.watch();
    ASSERT_TRUE(changed.wait(5000));
    QStringList initials;
    for (const QVariant &row : sharing->membersOf(u"list_default"_s)) {
        initials.append(row.toMap().value(u"initial"_s).toString());
    }
    // The owner comes first, then the people the list is shared with in the order of the grants:
    // two grants with two names each give three members, not four.
    EXPECT_EQ(initials, (QStringList { u"M"_s, u"A"_s, u"É"_s }));
}

} // namespace
} // namespace bw
