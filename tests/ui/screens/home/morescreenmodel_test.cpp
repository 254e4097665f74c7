#include "app/ui/screens/home/morescreenmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/services/account/authnotifier.h"
#include "app/ui/screens/home/communityfigures.h"
#include "app/ui/screens/home/homescreenmodel.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/selectedplannerdate.h"
#include "app/ui/shell/accountstatus.h"
#include "tests/support/account/accountfakes.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/databasesettling.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::QuietCollab;
using test::ScriptedAccountStatus;

// Fills the place of the sync marks that the account notifier takes. Its task finishes at once and
// clears nothing, so signing in or out touches no sync state here.
class NoSyncMarks final : public account::SyncMarks
{
public:
    QCoro::Task<> clearLastSyncAt() override
    {
        co_return;
    }
};

// The community's answers as the test sets them; a failing one throws.
class ScriptedFigures final : public CommunityFiguresSource
{
public:
    // The request is counted before the failure is thrown, so a failed load raises the count too.
    // The exception is thrown inside the coroutine and reaches the caller when it awaits the task.
    QCoro::Task<QList<qint64>> publicationDownloads() override
    {
        ++asked;
        if (fails) {
            throw std::runtime_error("offline");
        }
        co_return downloads;
    }
    // Notes whose profile was wanted. The failure flag has no effect here; it concerns the
    // downloads alone.
    QCoro::Task<std::optional<Profile>> creatorProfile(QString userId) override
    {
        askedFor = userId;
        co_return profile;
    }

    QList<qint64> downloads;
    std::optional<Profile> profile;
    bool fails = false;
    int asked = 0;
    QString askedFor;
};

// Builds a signed-in state around the user. An empty id becomes "u1", so cases that test names or
// pictures need not give one.
AuthState signedInAs(AuthUser user)
{
    if (user.id.isEmpty()) {
        user.id = u"u1"_s;
    }
    return { .user = std::move(user), .token = u"token"_s };
}

// The more screen over a real library file, with the account the test publishes and a sign-in whose
// browser step never comes back.
class MoreScreenModelTest : public testing::Test
{
protected:
    // The cookbook is written, and waited for, before it becomes the current one, so the selection
    // never points at a row that is not there yet.
    void SetUp() override
    {
        QCoro::waitFor(databases.database().run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"family"_s, .name = u"Family"_s }); }));
        settings.setCurrentCookbook(u"family"_s);
    }

    // The id doubles as the title. The lambda captures copies, and the call returns only when the
    // insert is done.
    void addRecipe(const QString &id, const QString &cookbookId, bool favorite = false)
    {
        QCoro::waitFor(databases.database().run(
            [=](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = id, .isFavorite = favorite }); }));
    }
    // Database work comes first and the event loop second, so results queued by the database reach
    // the models before a test reads them.
    void settle()
    {
        test::settleDatabase(databases.database(), 5);
        QCoreApplication::processEvents();
    }
    // Opens a fresh page and destroys the one before it, so a reference from an earlier call must
    // not be used afterwards. The check for built screens is set before the services, so it is in
    // place when the model first fills itself. Without an argument the model keeps its own check.
    MoreScreenModel &open(MoreScreenModel::BuiltCheck built = {})
    {
        page = std::make_unique<MoreScreenModel>();
        if (built) {
            page->setBuiltCheck(std::move(built));
        }
        page->setServices(&services);
        settle();
        return *page;
    }
    // An unknown id gives an empty map, whose fields read as false, 0 or empty. A check that a row
    // is not shown would therefore also pass for a misspelt id.
    [[nodiscard]] QVariantMap row(const QString &id) const
    {
        return page->rows().value(id).toMap();
    }

    // Members are built from those above them, so the order must hold. The page comes last and is
    // destroyed first, while all the services it uses still exist.
    FakeClock clock;
    test::TestFolders folders;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders databases { folders.folders(), clock };
    CookbookSelection selection { settings, databases };
    Catalogue catalogue { u"en"_s };
    SelectedPlannerDate plannerDate { clock };
    OnboardingFlow onboarding { preferences, databases };
    Router router;
    QuietCollab collab;
    FirstFrameGate gate;
    ScriptedAccountStatus status;
    test::LocalHttpServer server { test::LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The base address is passed without its closing slash, which is what the chop by one removes.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    NoSyncMarks marks;
    account::AuthNotifier auth { session.service(), marks };
    FakeSystemShare share;
    ScriptedFigures community;
    CommunityFiguresSlot figures { community };
    // Two account objects go in. The header follows the scripted status, which tests publish to
    // directly, while the sign-in button drives the real notifier. Publishing to one does not
    // change the other.
    HomeServices services { { .databases = databases,
        .selection = selection,
        .settings = settings,
        .preferences = preferences,
        .catalogue = catalogue,
        .clock = clock,
        .plannerDate = plannerDate,
        .onboarding = onboarding,
        .router = router,
        .collaboration = collab,
        .firstFrame = gate,
        .account = &status,
        .auth = &auth,
        .backendUrl = u"https://api.example.org"_s,
        .share = &share,
        .appVersion = u"2.4.1"_s,
        .communityFigures = &figures } };
    std::unique_ptr<MoreScreenModel> page;
};

TEST_F(MoreScreenModelTest, SignedOutTheGuestHasTheSignInButton)
{
    MoreScreenModel &more = open();
    EXPECT_EQ(more.title(), u"Guest"_s);
    EXPECT_EQ(more.subtitle(), u"Sign in to sync & back up"_s);
    EXPECT_TRUE(more.showsSignIn());
    EXPECT_EQ(more.signInLabel(), u"Continue with Google"_s);
    EXPECT_TRUE(more.initial().isEmpty()) << "the person icon";
    EXPECT_TRUE(more.avatarSource().isEmpty());

    // The button starts the sign-in, whose state the account publishes (here a browser step that
    // brings nothing back, so it ends at once).
    bool loading = false;
    // Remembers whether loading was ever seen. The state may be back to idle by the time the test
    // looks, so reading it once at the end would not do.
    QObject::connect(&auth, &account::AuthNotifier::stateChanged, &auth, [&] { loading = loading || auth.state().isLoading; });
    more.signInWithGoogle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(loading);
}

TEST_F(MoreScreenModelTest, WhileSigningInTheHeaderReadsSigningInWithoutButtonOrTap)
{
    // With every screen counted as built, the sign-in under way is the one thing left that can
    // make the header untappable.
    MoreScreenModel &more = open([](const QString &) { return true; });
    EXPECT_TRUE(more.isHeaderTappable()) << "the account screen is built here";
    QSignalSpy changed(&more, &MoreScreenModel::headerChanged);
    status.publish({ .isLoading = true });
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(more.title(), u"Signing in…"_s);
    EXPECT_EQ(more.subtitle(), u"Sign in to sync & back up"_s);
    EXPECT_FALSE(more.showsSignIn());
    EXPECT_FALSE(more.isHeaderTappable());
    // The call is made although the header takes no tap, so the model itself has to refuse it.
    more.openAccount();
    EXPECT_NE(router.location(), u"/settings/account"_s);
}

TEST_F(MoreScreenModelTest, SignedInTheHeaderShowsTheAccount)
{
    struct Case
    {
        const char *what;
        AuthUser user;
        QString title;
        QString subtitle;
        QString initial;
        QString picture;
    };
    // The title falls back from the name to the part of the e-mail before the at sign, then to
    // nothing. The initial is the title's first letter in upper case: "ana maria" gives "A", and
    // an empty title gives none. A relative avatar value is put behind the backend address and the
    // avatar path; an https address is used as it is.
    const QList<Case> cases {
        { "a name", { .email = u"ana@example.org"_s, .name = u"ana maria"_s }, u"ana maria"_s, u"ana@example.org"_s, u"A"_s, u""_s },
        { "no name: the e-mail before the at sign", { .email = u"zoe@example.org"_s }, u"zoe"_s, u"zoe@example.org"_s, u"Z"_s, u""_s },
        { "no e-mail either", { .name = u""_s }, u""_s, u""_s, u""_s, u""_s },
        { "an avatar value",
            { .email = u"b@x.org"_s, .avatarUrl = u"a1/b2.png"_s },
            u"b"_s,
            u"b@x.org"_s,
            u"B"_s,
            u"https://api.example.org/v1/web/avatar/a1/b2.png"_s },
        { "an https avatar",
            { .email = u"b@x.org"_s, .avatarUrl = u"https://cdn.example.org/b.png"_s },
            u"b"_s,
            u"b@x.org"_s,
            u"B"_s,
            u"https://cdn.example.org/b.png"_s },
        // Fetched in the clear it would tell the network whose account is shown: not loaded.
        { "an http avatar", { .email = u"b@x.org"_s, .avatarUrl = u"http://cdn.example.org/b.png"_s }, u"b"_s, u"b@x.org"_s, u"B"_s, u""_s },
    };
    MoreScreenModel &more = open();
    for (const Case &c : cases) {
        // One page goes through all the cases, so each state must also clear what the last one
        // left. The http avatar follows a case with a picture and has to end with none.
        status.publish(signedInAs(c.user));
        EXPECT_TRUE(more.isSignedIn()) << c.what;
        EXPECT_EQ(more.title(), c.title) << c.what;
        EXPECT_EQ(more.subtitle(), c.subtitle) << c.what;
        EXPECT_EQ(more.initial(), c.initial) << c.what;
        EXPECT_EQ(more.avatarSource().toString(), c.picture) << c.what;
        EXPECT_FALSE(more.showsSignIn()) << c.what;
    }
}

TEST_F(MoreScreenModelTest, TheHeaderOpensTheAccountOnlyWhereItsScreenIsBuilt)
{
    {
        // The inner block ends this reference's life before the second opening destroys its page.
        MoreScreenModel &more = open([](const QString &location) { return location != u"/settings/account"_s; });
        EXPECT_FALSE(more.isHeaderTappable());
        more.openAccount();
        EXPECT_NE(router.location(), u"/settings/account"_s);
    }
    MoreScreenModel &more = open([](const QString &) { return true; });
    EXPECT_TRUE(more.isHeaderTappable());
    more.openAccount();
    EXPECT_EQ(router.location(), u"/settings/account"_s);
}

TEST_F(MoreScreenModelTest, TheRowsFollowTheBuiltScreensAndDoWhatTheirTableSays)
{
    // Favorites and settings are left out of the set on purpose, so that their rows can be seen to
    // stay hidden.
    const QSet<QString> built { u"/recipes"_s, u"/cookbooks"_s, u"/help"_s, u"/pantry"_s };
    MoreScreenModel &more = open([built](const QString &location) { return built.contains(location); });
    EXPECT_TRUE(row(u"allRecipes"_s).value(u"shown"_s).toBool());
    EXPECT_TRUE(row(u"cookbooks"_s).value(u"shown"_s).toBool());
    EXPECT_FALSE(row(u"favorites"_s).value(u"shown"_s).toBool());
    EXPECT_FALSE(row(u"settings"_s).value(u"shown"_s).toBool());
    EXPECT_TRUE(row(u"joinWithLink"_s).value(u"shown"_s).toBool()) << "the join dialog needs no screen of its own";
    EXPECT_TRUE(row(u"importRecipe"_s).value(u"shown"_s).toBool());
    EXPECT_TRUE(row(u"inviteFriends"_s).value(u"shown"_s).toBool());

    EXPECT_EQ(row(u"pantry"_s).value(u"title"_s), u"My Pantry"_s);
    EXPECT_EQ(row(u"pantry"_s).value(u"subtitle"_s), u"What you have on hand and always keep"_s);
    EXPECT_TRUE(row(u"pantry"_s).value(u"chevron"_s).toBool());
    EXPECT_FALSE(row(u"importRecipe"_s).value(u"chevron"_s).toBool());
    EXPECT_EQ(more.groupLabels().value(u"sharing"_s), u"Sharing & family"_s);
    EXPECT_EQ(more.versionText(), u"Brindlewick v2.4.1"_s);

    const QList<std::pair<QString, QString>> pushes {
        { u"allRecipes"_s, u"/recipes"_s }, { u"cookbooks"_s, u"/cookbooks"_s }, { u"pantry"_s, u"/pantry"_s }, { u"help"_s, u"/help"_s }
    };
    // The help row comes last, so the router stands at "/help" when the row without a screen is
    // tried below.
    for (const auto &[id, location] : pushes) {
        more.activate(id);
        EXPECT_EQ(router.location(), location) << id.toStdString();
    }
    // A row whose screen is not built does nothing.
    more.activate(u"settings"_s);
    EXPECT_EQ(router.location(), u"/help"_s);

    // The rectangle has to arrive unchanged as the anchor of the share.
    more.activate(u"inviteFriends"_s, QRectF(10, 20, 300, 400));
    QCoreApplication::processEvents();
    // A fatal check, since the lines below read the first entry of the list.
    ASSERT_EQ(share.texts().size(), 1);
    EXPECT_EQ(share.texts().constFirst().text, catalogue.texts().menuShareMessage());
    EXPECT_EQ(share.texts().constFirst().subject, u"Brindlewick"_s);
    EXPECT_EQ(share.texts().constFirst().anchor, QRectF(10, 20, 300, 400));
}

TEST_F(MoreScreenModelTest, CountsShowOnlyOnceKnownAndAboveZero)
{
    MoreScreenModel &more = open([](const QString &) { return true; });
    EXPECT_EQ(row(u"allRecipes"_s).value(u"count"_s).toInt(), 0) << "an empty cookbook has no count";
    EXPECT_EQ(row(u"favorites"_s).value(u"count"_s).toInt(), 0);
    // The cookbook from the setup makes at least one; the exact number is left open.
    EXPECT_GE(row(u"cookbooks"_s).value(u"count"_s).toInt(), 1);

    // The spy starts after the page has settled, so what it records comes from the recipes added
    // below.
    QSignalSpy changed(&more, &MoreScreenModel::rowsChanged);
    // Two recipes are in the current cookbook and two are favorites, but not the same two. The
    // count of all recipes is 2 because "elsewhere" is in another cookbook; the favorites count is
    // 2 because it includes that one.
    addRecipe(u"soup"_s, u"family"_s, true);
    addRecipe(u"stew"_s, u"family"_s);
    addRecipe(u"elsewhere"_s, u"starter"_s, true);
    settle();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(row(u"allRecipes"_s).value(u"count"_s).toInt(), 2);
    EXPECT_EQ(row(u"favorites"_s).value(u"count"_s).toInt(), 2) << "favourites of every cookbook";
    EXPECT_EQ(more.cookbookId(), u"family"_s);
}

TEST(CommunityFiguresSlot, StoresOnlyWithAPublicationOrAFollower)
{
    using Profile = CommunityFiguresSource::Profile;
    // Following others is not enough for a card: 0 followers and 9 followed give nothing. A single
    // publication is enough even with 0 downloads, and gives figures that are all zero. Downloads
    // are added up over the publications, so 3 and 4 give 7.
    EXPECT_EQ(CommunityFiguresSlot::figuresOf({}, std::nullopt), std::nullopt);
    EXPECT_EQ(CommunityFiguresSlot::figuresOf({}, Profile { .followers = 0, .following = 9 }), std::nullopt);
    EXPECT_EQ(CommunityFiguresSlot::figuresOf({}, Profile { .followers = 1 }), (CommunityFigures { .followers = 1 }));
    EXPECT_EQ(CommunityFiguresSlot::figuresOf({ 0 }, std::nullopt), (CommunityFigures {}));
    EXPECT_EQ(CommunityFiguresSlot::figuresOf({ 3, 4 }, Profile { .followers = 12, .following = 5 }),
        (CommunityFigures { .downloads = 7, .followers = 12, .following = 5 }));
}

TEST_F(MoreScreenModelTest, TheCommunityCardShowsTheFiguresAndKeepsThemForTheNextVisit)
{
    {
        // Neither a publication nor a follower: no card.
        MoreScreenModel &more = open();
        status.publish(signedInAs({ .id = u"ann"_s, .email = u"ann@x.org"_s }));
        QCoreApplication::processEvents();
        EXPECT_EQ(community.askedFor, u"ann"_s);
        EXPECT_FALSE(more.showsFigures());
    }
    community.downloads = { 3, 4 };
    community.profile = CommunityFiguresSource::Profile { .followers = 12, .following = 5 };
    // The account is still signed in from the first visit, so this page can load the new figures
    // without another publish.
    MoreScreenModel &more = open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(more.showsFigures());
    EXPECT_EQ(more.followersText(), u"12"_s);
    EXPECT_EQ(more.followingText(), u"5"_s);
    EXPECT_EQ(more.downloadsText(), u"7"_s);
    EXPECT_EQ(more.followersLabel(), u"Followers"_s);
    EXPECT_EQ(more.followingLabel(), u"Following"_s);
    EXPECT_EQ(more.downloadsLabel(), u"downloads"_s);
    // The card opens the community feed, which is built.
    EXPECT_TRUE(more.figuresTappable());
    more.openCommunity();
    EXPECT_EQ(router.location(), u"/community"_s);

    // The next visit shows them at once, and a failing load leaves them.
    community.fails = true;
    // Taken before the page opens, because opening already runs the event loop and may send the
    // request.
    const int asked = community.asked;
    MoreScreenModel &again = open();
    EXPECT_TRUE(again.showsFigures());
    EXPECT_EQ(again.followersText(), u"12"_s);
    QCoreApplication::processEvents();
    // Shows that a new load was really tried. Without it, figures that stay would say nothing
    // about how a failure is handled.
    EXPECT_GT(community.asked, asked);
    EXPECT_EQ(again.downloadsText(), u"7"_s);

    // Signed out, no card.
    status.publish({});
    EXPECT_FALSE(again.showsFigures());
}

} // namespace
} // namespace bw
