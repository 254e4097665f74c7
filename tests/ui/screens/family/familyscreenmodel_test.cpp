/*
 * Drives a FamilyScreenModel against a scripted family group, a fake clipboard and share, and
 * checks what it exposes, which group calls it makes and which banners it raises. The FamilyScreen
 * fixture wires these into one FamilyScreenServices, whose callbacks read and change fixture flags
 * such as signedIn, so a test steers the sign-in by setting flags. Most tests script the group,
 * load a family through show(), run an action and compare the recorded calls and banner lines.
 * Actions are awaited through their ...Task() form where the test needs the result at once; the
 * plain forms return earlier and are followed by a timed wait.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/family/familyscreenmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/family_invite_sheet/familyinvitesheetmodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/family/scriptedfamilygroup.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using family::FamilyInfo;
using family::FamilyMemberInfo;
using family::InviteError;
using family::InviteErrorKind;

FamilyMemberInfo member(const QString &id, const QString &role = u"member"_s, std::optional<QString> name = std::nullopt)
{
    return { .userId = id, .name = name ? name : std::optional<QString>(u"Name "_s + id), .email = id + u"@example.org"_s, .avatarUrl = {}, .role = role };
}

// A family of the given size, its first member the owner "u0"; the viewer's role as given.
FamilyInfo familyOf(int members, int maxMembers = 5, const QString &myRole = u"owner"_s)
{
    // myRole is set apart from the members' own roles, and ownerId is "u0" whatever the size. A
    // test that makes the viewer someone else must therefore change the fixture's viewer as well,
    // or role and person disagree.
    FamilyInfo family { .id = u"f1"_s, .name = u"The Smiths"_s, .ownerId = u"u0"_s, .inviteCode = u"ab12cd34"_s, .maxMembers = maxMembers, .myRole = myRole };
    for (int i = 0; i < members; ++i) {
        // familyOf(3) gives u0 as owner, then u1 and u2 as plain members. Nothing stops the count
        // from passing maxMembers, which the overfull seat case relies on.
        family.members.append(member(u"u"_s + QString::number(i), i == 0 ? u"owner"_s : u"member"_s));
    }
    return family;
}

// The banners shown, in order, as "kind: message".
class BannerLog
{
public:
    // Connects with m_context as the receiver, so the connection ends with the log. m_context is
    // declared last and goes first, before the lines the lambda appends to.
    explicit BannerLog(AppSnackbar &snackbar) : m_snackbar(snackbar)
    {
        QObject::connect(&snackbar, &AppSnackbar::currentChanged, &m_context, [this] {
            // The signal also comes when there is no banner to show; current() is then null and
            // nothing is recorded.
            if (const SnackbarBanner *banner = m_snackbar.current()) {
                lines.append(kindName(banner->kind()) + u": "_s + banner->message());
            }
        });
    }

    QStringList lines;

private:
    // A kind without a case here is logged as "other", so it fails a comparison visibly instead of
    // passing for a known kind.
    static QString kindName(SnackbarBanner::Kind kind)
    {
        switch (kind) {
        case SnackbarBanner::Kind::Success:
            return u"success"_s;
        case SnackbarBanner::Kind::Error:
            return u"error"_s;
        case SnackbarBanner::Kind::Info:
            return u"info"_s;
        default:
            return u"other"_s;
        }
    }

    AppSnackbar &m_snackbar;
    QObject m_context;
};

// Starts signed in as u0, with a sign-in prompt that is declined unless signInAtPrompt is set.
class FamilyScreen : public ::testing::Test
{
protected:
    FamilyScreen()
        : services({ .catalogue = catalogue,
            .snackbar = &snackbar,
            .clipboard = clipboard,
            .share = share,
            .family = group,
            .promptSignIn = [this](QString message, QString icon, FamilyScreenServices::Shown) -> QCoro::Task<bool> {
                // Each prompt is recorded as "message | icon" even when it is declined. Only
                // signInAtPrompt turns a signed-out viewer into a signed-in one; the returned
                // value is simply the state afterwards.
                prompts.append(message + u" | "_s + icon);
                if (!signedIn && signInAtPrompt) {
                    signedIn = true;
                }
                co_return signedIn;
            },
            .signOut = [this]() -> QCoro::Task<> {
                // Besides counting, this clears signedIn, so a prompt that follows really has to
                // sign the viewer in again.
                ++signOuts;
                signedIn = false;
                co_return;
            },
            .signedIn = [this] { return signedIn; },
            .currentUserId = [this] { return signedIn ? viewer : std::nullopt; },
            .requestJoin = [this] { ++joinRequests; } })
    {
        snackbar.addHost(&snackbarHost);
        model->setServices(&services);
    }

    // Shows the family as loaded.
    void show(std::optional<FamilyInfo> family)
    {
        // Replaces what the group will answer, then waits for a whole load. That load is recorded
        // as a getFamily call, so tests that count later calls clear group.calls after show().
        group.family = std::move(family);
        QCoro::waitFor(model->loadTask());
    }

    Catalogue catalogue { lookupAppLocalizations(u"en") };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject snackbarHost;
    BannerLog banners { snackbar };
    FakeClipboard clipboard;
    FakeSystemShare share;
    test::ScriptedFamilyGroup group;
    bool signedIn = true;
    bool signInAtPrompt = false;
    std::optional<QString> viewer = u"u0"_s;
    QStringList prompts;
    int signOuts = 0;
    int joinRequests = 0;
    // The constructor fills this from catalogue, snackbar, clipboard, share and group, so it has
    // to stay declared below them: members are built in declaration order.
    FamilyScreenServices services;
    // Declared last so that it is destroyed first, while the services it was given a pointer to
    // still exist.
    std::unique_ptr<FamilyScreenModel> model = std::make_unique<FamilyScreenModel>();
};

// --- What the family view shows ---

TEST_F(FamilyScreen, ShowsLoadingUntilTheFirstLoadEndsThenTheFamilyOrNone)
{
    // The state is "loading" even before load() is called, so a fresh screen never claims that
    // there is no family.
    EXPECT_EQ(model->state(), u"loading"_s);
    // The gate holds the group's answer back, which makes the second look at "loading" certain to
    // come before the load ends.
    const auto gate = group.changeGate = std::make_shared<test::Gate>();
    group.family = familyOf(2);
    model->load();
    EXPECT_EQ(model->state(), u"loading"_s);
    gate->open();
    // load() gives no task to wait for, so the event loop runs until the state changes, for at
    // most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->state() == u"family"_s; }, 2000));
    EXPECT_EQ(model->familyName(), u"The Smiths"_s);
    EXPECT_EQ(model->members()->rowCount(), 2);

    // A failed load (or none when signed out): the no-family view.
    show(std::nullopt);
    EXPECT_EQ(model->state(), u"none"_s);
    EXPECT_EQ(model->members()->rowCount(), 0);
}

TEST_F(FamilyScreen, CountsTheSeats)
{
    struct Case
    {
        const char *name;
        int members;
        int maxMembers;
        bool full;
        double progress;
        QString count;
        QString seatsLeft;
        bool invites;
    };
    // Progress is members divided by seats, capped at 1: 2 of 5 gives 0.4, while 6 of 5 would be
    // 1.2 and stays at 1.0. With zero seats there is nothing to divide by and the bar is expected
    // full. The seats left are worded in the singular for one and are empty when full.
    const Case cases[] = {
        { "two of five", 2, 5, false, 0.4, u"2 of 5 members"_s, u"3 spots left"_s, true },
        { "one seat left", 4, 5, false, 0.8, u"4 of 5 members"_s, u"1 spot left"_s, true },
        { "five of five is full", 5, 5, true, 1.0, u"5 of 5 members"_s, QString(), false },
        { "more members than seats is full, the bar capped", 6, 5, true, 1.0, u"6 of 5 members"_s, QString(), false },
        { "no seats at all fills the bar", 1, 0, true, 1.0, u"1 of 0 members"_s, QString(), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The role stays the default "owner" throughout, so canRegenerate() varies here with the
        // seats alone.
        show(familyOf(c.members, c.maxMembers));
        EXPECT_EQ(model->full(), c.full);
        EXPECT_DOUBLE_EQ(model->progress(), c.progress);
        EXPECT_EQ(model->membersCountText(), c.count);
        EXPECT_EQ(model->seatsLeftText(), c.seatsLeft);
        // The owner's Regenerate Code is part of the invite card, which a full family does not show.
        EXPECT_EQ(model->canRegenerate(), c.invites);
    }
}

TEST_F(FamilyScreen, NamesTheFullCardForTheOwnerAndForMembers)
{
    // Both families are full at 5 of 5 and differ only in the viewer's role, which picks the
    // second sentence.
    show(familyOf(5, 5, u"owner"_s));
    EXPECT_EQ(model->fullBody(), u"All 5 spots are taken. Remove a member to make room."_s);
    show(familyOf(5, 5, u"member"_s));
    EXPECT_EQ(model->fullBody(), u"All 5 spots are taken. Ask the family owner to make room."_s);
}

TEST_F(FamilyScreen, OffersEachRoleItsControls)
{
    struct Case
    {
        const char *name;
        QString myRole;
        QString viewer;
        bool rename;
        bool regenerate;
        bool deletes;
        // The rows with a remove button.
        QStringList removable;
    };
    // u0 owns the family, u1 is an admin, u2 and u3 are members.
    const Case cases[] = {
        { "the owner removes everyone but himself", u"owner"_s, u"u0"_s, true, true, true, { u"u1"_s, u"u2"_s, u"u3"_s } },
        { "an admin removes the others but not the owner, and leaves", u"admin"_s, u"u1"_s, false, false, false, { u"u2"_s, u"u3"_s } },
        { "a member removes no one, and leaves", u"member"_s, u"u2"_s, false, false, false, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FamilyInfo family = familyOf(4, 5, c.myRole);
        // familyOf() makes everyone after u0 a plain member, so the admin has to be set by hand.
        family.members[1].role = u"admin"_s;
        // Set before show(), so that the rows are built for this case's person and not for the
        // previous one.
        viewer = c.viewer;
        show(family);
        EXPECT_EQ(model->canRename(), c.rename);
        EXPECT_EQ(model->canRegenerate(), c.regenerate);
        EXPECT_EQ(model->canDelete(), c.deletes);
        EXPECT_EQ(model->roleBadge(), c.myRole.toUpper());
        QStringList removable;
        // Collected in row order and compared as a list, so this also fixes that the rows keep the
        // order of the family's members.
        for (const FamilyMemberRow &row : model->members()->rows()) {
            if (row.removable) {
                removable.append(row.userId);
            }
        }
        EXPECT_EQ(removable, c.removable);
    }
}

TEST_F(FamilyScreen, NeverOffersToRemoveTheOwnerTheCachedFamilyNames)
{
    // The answer lists the owner with a plain role; the cached family's ownerId still protects him.
    FamilyInfo family = familyOf(3, 5, u"admin"_s);
    // With u0 listed as "member", a check on the row's role alone would let the admin remove him;
    // only ownerId "u0" still tells who he is.
    family.members[0].role = u"member"_s;
    viewer = u"u1"_s;
    show(family);
    const QList<FamilyMemberRow> &rows = model->members()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].removable);
    // This row is the viewer himself, who is never offered his own removal; u2 below shows that
    // the admin can still remove others.
    EXPECT_FALSE(rows[1].removable);
    EXPECT_TRUE(rows[2].removable);
}

TEST_F(FamilyScreen, WritesTheMembersRows)
{
    // Four members cover the name rules: a full profile, no name but an email, an empty name, and
    // a name starting with a non-ASCII letter.
    FamilyInfo family = familyOf(1);
    family.members[0].avatarUrl = u"https://pictures.example.org/a.png"_s;
    family.members.append({ .userId = u"u1"_s, .name = std::nullopt, .email = u"bea@example.org"_s, .avatarUrl = u"http://plain.example.org/b.png"_s });
    family.members.append({ .userId = u"u2"_s, .name = u""_s, .email = std::nullopt, .avatarUrl = std::nullopt });
    family.members.append({ .userId = u"u3"_s, .name = u"élodie"_s, .email = std::nullopt, .avatarUrl = std::nullopt });
    show(family);
    const QList<FamilyMemberRow> &rows = model->members()->rows();
    // An assertion rather than an expectation, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].title, u"Name u0 (You)"_s);
    EXPECT_TRUE(rows[0].isViewer);
    EXPECT_TRUE(rows[0].isOwner);
    EXPECT_EQ(rows[0].avatarSource, QUrl(u"https://pictures.example.org/a.png"_s));
    // Others by the family client's display name, without the viewer's mark; a picture over plain
    // http is not loaded.
    EXPECT_EQ(rows[1].title, family.members[1].displayName());
    EXPECT_EQ(rows[1].initial, family.members[1].displayName().left(1).toUpper());
    EXPECT_FALSE(rows[1].isViewer);
    EXPECT_TRUE(rows[1].avatarSource.isEmpty());
    // An empty name is the name; with nothing to take a letter from the circle shows a question mark.
    EXPECT_EQ(rows[2].title, QString());
    EXPECT_EQ(rows[2].initial, u"?"_s);
    // The initial is upper-cased as Unicode, so "é" becomes "É" and is not left as it is or
    // replaced by the question mark.
    EXPECT_EQ(rows[3].initial, u"É"_s);
}

TEST_F(FamilyScreen, HintsWhenTheViewerIsAlone)
{
    show(familyOf(1));
    EXPECT_TRUE(model->alone());
    show(familyOf(2));
    EXPECT_FALSE(model->alone());
}

// --- Creating and joining ---

TEST_F(FamilyScreen, AsksForTheSignInBeforeTheCreateDialog)
{
    // The spy has to exist before the first attempt, and its count runs on through all three: 0
    // after the declined prompt, 1 after the accepted one, 2 once already signed in.
    QSignalSpy requested(model.get(), &FamilyScreenModel::createRequested);
    signedIn = false;
    QCoro::waitFor(model->startCreateTask());
    EXPECT_EQ(prompts, QStringList { u"Sign in to create or join a family. | family_restroom"_s });
    EXPECT_EQ(requested.count(), 0);

    signInAtPrompt = true;
    QCoro::waitFor(model->startCreateTask());
    EXPECT_EQ(requested.count(), 1);

    // Signed in, the dialog comes at once.
    prompts.clear();
    QCoro::waitFor(model->startCreateTask());
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(requested.count(), 2);
}

TEST_F(FamilyScreen, KeepsTheCreateDialogOpenForABlankName)
{
    // A false return is what keeps the dialog open. Spaces, tabs and a null string all count as
    // blank, and the group must not be called for any of them.
    EXPECT_FALSE(model->create(u"   "_s));
    EXPECT_FALSE(model->create(QString()));
    EXPECT_EQ(group.count(u"createFamily"_s), 0);
    EXPECT_FALSE(model->rename(u" \t "_s));
    EXPECT_EQ(group.count(u"updateName"_s), 0);
}

TEST_F(FamilyScreen, CreatesWithTheTrimmedNameThenReloads)
{
    show(std::nullopt);
    // The answers are a list used up one per createFamily call; one entry is enough for a create
    // that succeeds at the first try.
    group.createAnswers = { { .family = familyOf(1), .error = std::nullopt } };
    EXPECT_TRUE(model->create(u"  The Smiths "_s));
    // create() returns true as soon as the name is accepted and finishes later, so the test waits
    // for the success banner before looking at the calls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banners.lines.isEmpty(); }, 2000));
    // The first getFamily comes from show() above; the second is the reload after the create. The
    // name reaches the group without its surrounding spaces.
    EXPECT_EQ(group.calls, (QStringList { u"getFamily"_s, u"createFamily The Smiths"_s, u"getFamily"_s }));
    EXPECT_EQ(banners.lines, QStringList { u"success: Family created!"_s });
    EXPECT_EQ(model->state(), u"family"_s);
}

TEST_F(FamilyScreen, TurnsEachCreateFailureIntoItsBanner)
{
    struct Case
    {
        const char *name;
        InviteError error;
        QString banner;
        // Whether the family is read again afterwards.
        bool reloads;
    };
    // Known kinds have their own text, so "exists" is not shown for AlreadyInFamily. Otherwise a
    // non-empty message is shown as it is, and a null or empty one falls back to the general text.
    // Only AlreadyInFamily reads the family again, since it says that there is one to show.
    const Case cases[] = {
        { "already in a family",
            { InviteErrorKind::AlreadyInFamily, u"exists"_s },
            u"error: You're already in a family. Leave it first to join another."_s,
            true },
        { "no connection", { InviteErrorKind::Network, std::nullopt }, u"error: No connection. Check your internet and try again."_s, false },
        { "the backend's message", { InviteErrorKind::Other, u"Name too long"_s }, u"error: Name too long"_s, false },
        { "no message", { InviteErrorKind::Other, std::nullopt }, u"error: Failed to create family"_s, false },
        { "an empty message", { InviteErrorKind::FamilyFull, u""_s }, u"error: Failed to create family"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        banners.lines.clear();
        // Calls and banners pile up in the fixture, so each case starts from empty lists.
        group.calls.clear();
        group.createAnswers = { { .family = std::nullopt, .error = c.error } };
        QCoro::waitFor(model->createTask(u"Smiths"_s));
        EXPECT_EQ(banners.lines, QStringList { c.banner });
        EXPECT_EQ(group.count(u"getFamily"_s), c.reloads ? 1 : 0);
        // None of these failures concerns the session, so none may sign the viewer out.
        EXPECT_EQ(signOuts, 0);
    }
}

TEST_F(FamilyScreen, SignsInAgainOnceWhenTheSessionExpired)
{
    show(std::nullopt);
    const InviteError expired { InviteErrorKind::SessionExpired, std::nullopt };
    // The first create fails with the expiry and the second succeeds, so the same name has to be
    // sent twice without the user entering it again.
    group.createAnswers = { { .family = std::nullopt, .error = expired }, { .family = familyOf(1), .error = std::nullopt } };
    // signOut clears signedIn, and this flag lets the prompt that follows set it again; without it
    // the create would end at the declined prompt.
    signInAtPrompt = true;
    QCoro::waitFor(model->createTask(u"Smiths"_s));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(group.count(u"createFamily"_s), 2);
    // The notice about the session comes before the retry's result, and the failed first attempt
    // raises no error banner of its own.
    EXPECT_EQ(banners.lines, (QStringList { u"info: Your session has expired. Sign in again to continue."_s, u"success: Family created!"_s }));
    EXPECT_EQ(model->state(), u"family"_s);
}

TEST_F(FamilyScreen, ASecondExpiryEndsWithTheFailureBanner)
{
    const InviteError expired { InviteErrorKind::SessionExpired, std::nullopt };
    // Two expiries in a row. The retry is allowed once, so the second is treated as an ordinary
    // failure: no further sign-out, and, as it carries no message, the general text. This is what
    // keeps the flow from looping.
    group.createAnswers = { { .family = std::nullopt, .error = expired }, { .family = std::nullopt, .error = expired } };
    signInAtPrompt = true;
    QCoro::waitFor(model->createTask(u"Smiths"_s));
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(group.count(u"createFamily"_s), 2);
    EXPECT_EQ(banners.lines, (QStringList { u"info: Your session has expired. Sign in again to continue."_s, u"error: Failed to create family"_s }));
}

TEST_F(FamilyScreen, ASignedOutCreateAsksForTheSignInWithoutSigningOut)
{
    // SignedOut differs from SessionExpired: there is no session to end, so the model goes
    // straight to the prompt, without a sign-out and without the notice.
    group.createAnswers = { { .family = std::nullopt, .error = InviteError { InviteErrorKind::SignedOut, std::nullopt } } };
    signedIn = false;
    // The prompt is declined: nothing more is sent.
    QCoro::waitFor(model->createTask(u"Smiths"_s));
    EXPECT_EQ(signOuts, 0);
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_EQ(group.count(u"createFamily"_s), 1);
    // Declining is the user's own choice and is not reported as an error.
    EXPECT_TRUE(banners.lines.isEmpty());
}

TEST_F(FamilyScreen, AsksTheWindowForTheJoinDialogOnceSignedIn)
{
    signedIn = false;
    // The first attempt ends at the declined prompt, so requestJoin must not have run; the second
    // signs in and runs it once.
    QCoro::waitFor(model->startJoinTask());
    EXPECT_EQ(joinRequests, 0);
    signInAtPrompt = true;
    QCoro::waitFor(model->startJoinTask());
    EXPECT_EQ(joinRequests, 1);
}

TEST_F(FamilyScreen, ReadsTheFamilyAgainOnceShownAfterTheJoinFlow)
{
    show(std::nullopt);
    // Drops the getFamily that show() recorded, so the counts below see only what shownAgain()
    // causes.
    group.calls.clear();
    // Shown again without a join started: nothing to read.
    model->shownAgain();
    EXPECT_EQ(group.count(u"getFamily"_s), 0);
    // Starting the join is what makes the next shownAgain() read the family. The viewer is already
    // signed in, so there is no prompt in between.
    QCoro::waitFor(model->startJoinTask());
    group.family = familyOf(2, 5, u"member"_s);
    model->shownAgain();
    // The second call must find nothing left to do: one join leads to one read, which the count of
    // 1 confirms.
    model->shownAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->state() == u"family"_s; }, 2000));
    EXPECT_EQ(group.count(u"getFamily"_s), 1);
}

TEST_F(FamilyScreen, ShowsAFamilyJoinedElsewhereWhileShown)
{
    show(std::nullopt);
    // Writes to the shared cache directly, with no load or action on the model, so the change can
    // reach the screen only by the model following the cache.
    group.cachedFamily().set(familyOf(2, 5, u"member"_s));
    EXPECT_EQ(model->state(), u"family"_s);
    EXPECT_EQ(model->memberCount(), 2);
}

// --- Changing the family ---

TEST_F(FamilyScreen, ReloadsAfterEachChangeBeforeItsBanner)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>(FamilyScreenModel &)> change;
        QString call;
        QStringList banners;
    };
    // A rename shows no banner, as the new name is visible by itself. The removal is given only
    // the id "u2", so the "Name u2" in its banner has to be looked up in the family shown.
    const Case cases[] = {
        { "rename", [](FamilyScreenModel &m) { return m.renameTask(u"The Joneses"_s); }, u"updateName The Joneses"_s, {} },
        { "leave", [](FamilyScreenModel &m) { return m.leaveTask(); }, u"leaveFamily"_s, { u"success: Left family"_s } },
        { "delete", [](FamilyScreenModel &m) { return m.deleteTask(); }, u"deleteFamily"_s, { u"success: Family deleted"_s } },
        { "remove", [](FamilyScreenModel &m) { return m.removeTask(u"u2"_s); }, u"removeMember u2"_s, { u"success: Name u2 removed"_s } },
        { "regenerate", [](FamilyScreenModel &m) { return m.regenerateTask(); }, u"regenerateInviteCode"_s, { u"success: New invite code generated"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The family is loaded afresh for each case and its own getFamily is cleared right after,
        // so the one compared below is the reload that follows the change.
        show(familyOf(3));
        group.calls.clear();
        banners.lines.clear();
        QCoro::waitFor(c.change(*model));
        EXPECT_EQ(group.calls, (QStringList { c.call, u"getFamily"_s }));
        EXPECT_EQ(banners.lines, c.banners);
    }
}

TEST_F(FamilyScreen, SaysWhenAChangeFailedAndKeepsTheFamily)
{
    const std::function<QCoro::Task<>(FamilyScreenModel &)> changes[] = {
        [](FamilyScreenModel &m) { return m.renameTask(u"The Joneses"_s); },
        [](FamilyScreenModel &m) { return m.leaveTask(); },
        [](FamilyScreenModel &m) { return m.deleteTask(); },
        [](FamilyScreenModel &m) { return m.removeTask(u"u2"_s); },
        [](FamilyScreenModel &m) { return m.regenerateTask(); },
    };
    int index = 0;
    for (const auto &change : changes) {
        SCOPED_TRACE(index++);
        show(familyOf(3));
        // Switched off only for the change itself and back on at the end of the loop, so that a
        // failure does not carry over to the next case.
        group.succeed = false;
        group.calls.clear();
        banners.lines.clear();
        QCoro::waitFor(change(*model));
        // After a failure nothing is read again; the three members still shown are the ones loaded
        // before.
        EXPECT_EQ(group.count(u"getFamily"_s), 0);
        EXPECT_EQ(banners.lines, QStringList { u"error: Something went wrong. Please try again."_s });
        EXPECT_EQ(model->state(), u"family"_s);
        EXPECT_EQ(model->memberCount(), 3);
        group.succeed = true;
    }
}

TEST_F(FamilyScreen, AsksAboutTheMemberByName)
{
    show(familyOf(3));
    EXPECT_EQ(model->removeQuestion(u"u2"_s), u"Remove Name u2 from the family?"_s);
    // An id that is not in the family gives an empty question, not one with a gap where the name
    // belongs.
    EXPECT_EQ(model->removeQuestion(u"nobody"_s), QString());
}

TEST_F(FamilyScreen, CopiesTheCodeAloneAndTheLink)
{
    show(familyOf(2));
    model->copyCode();
    // The code is copied bare, while the link carries it as its last path segment.
    EXPECT_EQ(clipboard.text(), u"ab12cd34"_s);
    model->copyLink();
    EXPECT_EQ(clipboard.text(), group.family->shareLink());
    EXPECT_TRUE(clipboard.text()->endsWith(u"/ab12cd34"_s));
    EXPECT_EQ(banners.lines, (QStringList { u"success: Invite code copied!"_s, u"success: Invite link copied!"_s }));
}

TEST_F(FamilyScreen, DropsWhatArrivesAfterTheScreenWentAway)
{
    show(familyOf(3));
    // Set after show(), whose own read has to get through, so that the answer to leave() is the
    // one held back.
    const auto gate = group.changeGate = std::make_shared<test::Gate>();
    model->leave();
    // The model is destroyed while leave() is still waiting, and only then is the gate opened; the
    // other order could let the action finish on a living model.
    model.reset();
    gate->open();
    QCoreApplication::processEvents();
    // The one getFamily is from show(). A second, or a banner, would mean that the rest of leave()
    // ran on after its screen was gone.
    EXPECT_EQ(group.count(u"getFamily"_s), 1);
    EXPECT_TRUE(banners.lines.isEmpty());
}

TEST_F(FamilyScreen, OpensTheInviteSheetOfTheFamilyAsShown)
{
    // With no family loaded there is no code to show, so preparing reports false and leaves the
    // sheet null; callers check the result before opening.
    EXPECT_FALSE(model->prepareInviteSheet());
    EXPECT_EQ(model->inviteSheet(), nullptr);
    show(familyOf(2));
    ASSERT_TRUE(model->prepareInviteSheet());
    FamilyInviteSheetModel *sheet = model->inviteSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->code(), u"ab12cd34"_s);

    // After a new code, a newly opened sheet shows it.
    FamilyInfo regenerated = familyOf(2);
    regenerated.inviteCode = u"99aa88bb"_s;
    show(regenerated);
    ASSERT_TRUE(model->prepareInviteSheet());
    // Fetched again after the second prepareInviteSheet() rather than read through the earlier
    // pointer, which the test no longer uses from there on.
    FamilyInviteSheetModel *again = model->inviteSheet();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->code(), u"99aa88bb"_s);
    EXPECT_EQ(again->link(), regenerated.shareLink());
}

} // namespace
} // namespace bw
