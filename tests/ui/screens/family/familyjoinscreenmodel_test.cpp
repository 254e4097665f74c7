/*
 * Drives the family join screen's model against a scripted family group and checks the panel it
 * shows, the requests it sends and the signals it emits. JoinScreen wires the model to callbacks
 * for the sign-in state, the prompt and the sign-out, and records their use. A test scripts the
 * preview and join answers first, loads, and then presses the primary or secondary button. Gates
 * hold a request open, so that a test can act while it is pending. Loading alone is expected to
 * ask for a preview and never to join.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/family/familyjoinscreenmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/family/scriptedfamilygroup.h"

#include <QSignalSpy>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using family::FamilyInvitePreview;
using family::InviteError;
using family::InviteErrorKind;
using family::InvitePreviewResult;
using family::JoinFamilyResult;
using Panel = FamilyJoinScreenModel::Panel;

// The plain case the others are varied from: 3 of 5 seats taken, not a member, no other family.
// Unchanged, it leads to the Ready panel.
FamilyInvitePreview smiths()
{
    return {
        .familyName = u"Smiths"_s, .ownerName = u"Alice"_s, .ownerAvatarUrl = u"https://pictures.example.com/alice.png"_s, .memberCount = 3, .maxMembers = 5
    };
}

InvitePreviewResult previewOf(FamilyInvitePreview preview)
{
    return { .preview = std::move(preview) };
}

// A refusal carries an error and no preview. The panel table adds a preview to one to see which of
// the two wins.
InvitePreviewResult refusal(InviteErrorKind kind)
{
    return { .error = kind };
}

// Leaving the message out and passing an empty one are different inputs; both are expected to end
// in the general failure text.
JoinFamilyResult joinRefused(InviteErrorKind kind, std::optional<QString> message = std::nullopt)
{
    return { .error = InviteError { kind, std::move(message) } };
}

// The screen over a scripted family group, a sign-in state the test sets and a prompt that answers as
// told, with the program's banners.
struct JoinScreen
{
    // The code is in mixed case on purpose: a title names it as AB12CD34, while the requests must
    // carry it unchanged.
    JoinScreen()
    {
        snackbar.addHost(&snackbarHost);
        model->setServices(&services);
        model->setCode(u"ab12CD34"_s);
    }

    // Gives an empty string when no banner is showing, so a case without a banner compares with an
    // empty text.
    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    [[nodiscard]] std::optional<SnackbarBanner::Kind> bannerKind() const
    {
        return snackbar.current() ? std::optional(snackbar.current()->kind()) : std::nullopt;
    }

    // Runs the load to its end. With a closed gate in the way it would not return, so the tests
    // with gates call load() on the model instead.
    void open()
    {
        QCoro::waitFor(model->loadTask());
    }

    test::ScriptedFamilyGroup family;
    Catalogue catalogue { lookupAppLocalizations(u"en") };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject snackbarHost;
    bool signedIn = true;
    // What the prompt does: signs in or not.
    bool signInAtPrompt = true;
    QStringList prompts;
    QStringList promptIcons;
    int signOuts = 0;
    int authWaits = 0;
    // Holds one wait for the sign-in state, the next one; later waits find it empty and pass
    // straight through.
    std::shared_ptr<test::Gate> authGate;
    // The callbacks capture this, so a JoinScreen has to stay where it was built.
    FamilyJoinScreenServices services { { .catalogue = catalogue,
        .snackbar = &snackbar,
        .family = family,
        .waitForAuthReady = [this]() -> QCoro::Task<> {
            ++authWaits;
            // Taking the gate out of the member uses it up, and the local pointer keeps it alive
            // while the coroutine is suspended on it.
            const std::shared_ptr<test::Gate> gate = std::exchange(authGate, nullptr);
            if (gate) {
                co_await *gate;
            }
        },
        .signedIn = [this] { return signedIn; },
        .promptSignIn = [this](QString message, QString icon, FamilyJoinScreenServices::Shown) -> QCoro::Task<bool> {
            prompts.append(message);
            promptIcons.append(icon);
            // A declined prompt leaves the state alone, so the answer returned below is false for
            // a user who was signed out.
            if (signInAtPrompt) {
                signedIn = true;
            }
            co_return signedIn;
        },
        .signOut = [this]() -> QCoro::Task<> {
            ++signOuts;
            // Signing out really clears the state, so a preview after it depends on the prompt
            // signing in again.
            signedIn = false;
            co_return;
        } } };
    // Held by pointer so that a test can drop the model while a request is pending. Declared last,
    // it goes before the services it uses.
    std::unique_ptr<FamilyJoinScreenModel> model = std::make_unique<FamilyJoinScreenModel>();
};

// --- The panels ---

TEST(FamilyJoinScreenModel, ShowsThePanelOfEachAnswerInItsOrder)
{
    // Three conditions hold at once, and the membership must win. The next preview drops it, so
    // that another family has to win over a full one.
    FamilyInvitePreview everything = smiths();
    everything.alreadyMember = true;
    everything.currentFamilyName = u"Joneses"_s;
    everything.isFull = true;
    FamilyInvitePreview otherAndFull = smiths();
    otherAndFull.currentFamilyName = u"Joneses"_s;
    otherAndFull.isFull = true;
    FamilyInvitePreview full = smiths();
    full.isFull = true;
    FamilyInvitePreview withoutOwnerName = smiths();
    // An empty owner name is treated like none, and a count of 0 is still written out as "0 of 5
    // members".
    withoutOwnerName.ownerName = u""_s;
    withoutOwnerName.memberCount = 0;
    // Error and preview in one answer: the error decides the panel.
    InvitePreviewResult refusalWithPreview = refusal(InviteErrorKind::Network);
    refusalWithPreview.preview = smiths();

    struct Case
    {
        const char *name;
        InvitePreviewResult answer;
        Panel panel;
        QString icon;
        QString title;
        QString body;
        QString detail;
        QString primary;
        bool primaryEnabled;
        QString secondary;
    };
    // Each row gives an answer and the complete screen it leads to. Empty braces stand for an
    // empty text; an empty label means that the panel has no such button.
    const Case cases[] = {
        { "a membership wins over another family and a full one",
            previewOf(everything),
            Panel::AlreadyMember,
            u"check_circle_outline"_s,
            u"You're already in Smiths."_s,
            {},
            {},
            u"Open family"_s,
            true,
            {} },
        { "another family wins over a full one",
            previewOf(otherAndFull),
            Panel::OtherFamily,
            u"family_restroom"_s,
            u"Join Smiths?"_s,
            u"You're already in Joneses. Leave that family first to join this one."_s,
            {},
            u"Open family"_s,
            true,
            u"Cancel"_s },
        { "a full family",
            previewOf(full),
            Panel::Full,
            u"group_off"_s,
            u"This family is full."_s,
            u"All 5 spots in Smiths are taken. Ask the family owner to make room, then try again."_s,
            {},
            {},
            false,
            u"Close"_s },
        { "ready to join",
            previewOf(smiths()),
            Panel::Ready,
            u"family_restroom"_s,
            u"Join Smiths?"_s,
            u"Alice invited you to share cookbooks, shopping lists and meal plans."_s,
            u"3 of 5 members"_s,
            u"Join family"_s,
            true,
            u"Cancel"_s },
        { "an empty owner name falls back to the description",
            previewOf(withoutOwnerName),
            Panel::Ready,
            u"family_restroom"_s,
            u"Join Smiths?"_s,
            u"Share cookbooks, shopping lists, and meal plans with your family."_s,
            u"0 of 5 members"_s,
            u"Join family"_s,
            true,
            u"Cancel"_s },
        { "a backend without previews names the code upper-cased",
            { .unsupported = true },
            Panel::Generic,
            u"family_restroom"_s,
            u"Join the family with invite code AB12CD34?"_s,
            u"Share cookbooks, shopping lists, and meal plans with your family."_s,
            {},
            u"Join family"_s,
            true,
            u"Cancel"_s },
        { "an answer with nothing in it offers no join",
            {},
            Panel::Generic,
            u"family_restroom"_s,
            u"Join the family with invite code AB12CD34?"_s,
            u"Share cookbooks, shopping lists, and meal plans with your family."_s,
            {},
            u"Join family"_s,
            false,
            u"Cancel"_s },
        { "an unknown code",
            refusal(InviteErrorKind::NotFound),
            Panel::Invalid,
            u"link_off"_s,
            u"This family invite isn't valid anymore"_s,
            u"The invite code may have been changed. Ask for a new link, or paste another one."_s,
            {},
            u"Try another link"_s,
            true,
            u"Go Home"_s },
        { "an expired session",
            refusal(InviteErrorKind::SessionExpired),
            Panel::SessionExpired,
            u"lock_clock"_s,
            u"Family invite"_s,
            u"Your session has expired. Sign in again to continue."_s,
            {},
            u"Sign in"_s,
            true,
            u"Cancel"_s },
        { "no connection, even beside a preview",
            refusalWithPreview,
            Panel::Network,
            u"wifi_off"_s,
            u"Family invite"_s,
            u"No connection. Check your internet and try again."_s,
            {},
            u"Retry"_s,
            true,
            u"Cancel"_s },
        { "any other refusal",
            refusal(InviteErrorKind::Other),
            Panel::Failed,
            u"error_outline"_s,
            u"Failed to join family"_s,
            {},
            {},
            u"Retry"_s,
            true,
            u"Cancel"_s },
        { "signed out at the backend",
            refusal(InviteErrorKind::SignedOut),
            Panel::SignIn,
            u"family_restroom"_s,
            u"Family invite"_s,
            u"Sign in to join this family. You'll join as soon as you're signed in."_s,
            {},
            u"Sign in"_s,
            true,
            u"Cancel"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen per row, so no panel, banner or request is carried over from the row
        // before.
        JoinScreen screen;
        screen.family.previews = { c.answer };
        screen.open();
        EXPECT_FALSE(screen.model->loading());
        EXPECT_EQ(screen.model->panel(), c.panel);
        EXPECT_EQ(screen.model->icon(), c.icon);
        EXPECT_EQ(screen.model->title(), c.title);
        EXPECT_EQ(screen.model->body(), c.body);
        EXPECT_EQ(screen.model->detail(), c.detail);
        EXPECT_EQ(screen.model->primaryLabel(), c.primary);
        EXPECT_EQ(screen.model->primaryEnabled(), c.primaryEnabled);
        EXPECT_EQ(screen.model->secondaryLabel(), c.secondary);
        // The avatar belongs to the Ready panel alone, though other answers carry the picture's
        // address too.
        EXPECT_EQ(screen.model->showsAvatar(), c.panel == Panel::Ready);
        // Whatever the answer, showing it must not join.
        EXPECT_TRUE(screen.family.joinCodes.isEmpty());
    }
}

// Addresses with another scheme, an empty one and a missing one all give an empty source, so there
// is nothing for the view to load.
TEST(FamilyJoinScreenModel, LoadsTheOwnersPictureOnlyFromAnHttpsAddress)
{
    struct Case
    {
        const char *name;
        std::optional<QString> address;
        QUrl source;
    };
    const Case cases[] = {
        { "https", u"https://pictures.example.com/alice.png"_s, QUrl(u"https://pictures.example.com/alice.png"_s) },
        { "http", u"http://pictures.example.com/alice.png"_s, {} },
        { "a file", u"file:///etc/passwd"_s, {} },
        { "empty", u""_s, {} },
        { "none", std::nullopt, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JoinScreen screen;
        FamilyInvitePreview preview = smiths();
        preview.ownerAvatarUrl = c.address;
        screen.family.previews = { previewOf(preview) };
        screen.open();
        EXPECT_EQ(screen.model->avatarSource(), c.source);
    }
}

TEST(FamilyJoinScreenModel, SendsTheCodeAsTheRouteGaveIt)
{
    JoinScreen screen;
    // Replaces the code set by the constructor. The spaces and the mixed case must reach both
    // requests as they are.
    screen.model->setCode(u" ab12CD34 "_s);
    screen.family.previews = { previewOf(smiths()) };
    screen.open();
    // On the Ready panel the primary button joins, which sends the code a second time.
    screen.model->activatePrimary();
    EXPECT_EQ(screen.family.previewCodes, QStringList { u" ab12CD34 "_s });
    EXPECT_EQ(screen.family.joinCodes, QStringList { u" ab12CD34 "_s });
}

// --- Loading and signing in ---

TEST(FamilyJoinScreenModel, WaitsForTheSignInStateBeforeItDecides)
{
    JoinScreen screen;
    screen.signedIn = false;
    screen.authGate = std::make_shared<test::Gate>();
    // Kept here because the wait takes the gate out of the screen, and the test still has to open
    // it.
    const std::shared_ptr<test::Gate> gate = screen.authGate;
    screen.family.previews = { previewOf(smiths()) };
    screen.model->load();
    EXPECT_TRUE(screen.model->loading());
    // The load is suspended before it decides, so no preview has been asked for yet.
    EXPECT_TRUE(screen.family.previewCodes.isEmpty());
    // The stored session was restored meanwhile.
    screen.signedIn = true;
    // The state has to be read after the wait: read before it, the user would count as signed out
    // and get the sign-in panel.
    gate->open();
    // Opening the gate resumes the load at once, so the result can be checked without running an
    // event loop.
    EXPECT_FALSE(screen.model->loading());
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
}

TEST(FamilyJoinScreenModel, SignedOutAsksNothingUntilSignedInAndJoinsOnlyWhenPressed)
{
    JoinScreen screen;
    screen.signedIn = false;
    screen.family.previews = { previewOf(smiths()) };
    screen.open();
    EXPECT_EQ(screen.model->panel(), Panel::SignIn);
    // Signed out, the screen shows its sign-in panel without sending the code anywhere.
    EXPECT_TRUE(screen.family.previewCodes.isEmpty());

    // Called with false, the task prompts without signing out first, as the count of sign-outs
    // shows.
    QCoro::waitFor(screen.model->signInTask(false));
    // The prompt repeats the text and the icon of the sign-in panel.
    EXPECT_EQ(screen.prompts, QStringList { u"Sign in to join this family. You'll join as soon as you're signed in."_s });
    EXPECT_EQ(screen.promptIcons, QStringList { u"family_restroom"_s });
    EXPECT_EQ(screen.signOuts, 0);
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
    EXPECT_EQ(screen.family.previewCodes.size(), 1);
    // Signing in loads the preview and stops there; the join waits for the press below.
    EXPECT_TRUE(screen.family.joinCodes.isEmpty());

    screen.model->activatePrimary();
    EXPECT_EQ(screen.family.joinCodes.size(), 1);
}

TEST(FamilyJoinScreenModel, ADeclinedSignInKeepsTheSignInPanel)
{
    JoinScreen screen;
    screen.signedIn = false;
    // The prompt returns without a sign-in, so the state stays signed out.
    screen.signInAtPrompt = false;
    screen.open();
    screen.model->activatePrimary();
    EXPECT_EQ(screen.prompts.size(), 1);
    EXPECT_EQ(screen.model->panel(), Panel::SignIn);
    // A declined prompt must not be followed by a preview request.
    EXPECT_TRUE(screen.family.previewCodes.isEmpty());
}

TEST(FamilyJoinScreenModel, AnExpiredSessionSignsOutBeforeItAsks)
{
    JoinScreen screen;
    // The first load takes the refusal, the one after the new sign-in the preview.
    screen.family.previews = { refusal(InviteErrorKind::SessionExpired), previewOf(smiths()) };
    screen.open();
    ASSERT_EQ(screen.model->panel(), Panel::SessionExpired);
    screen.model->activatePrimary();
    // An expired session still counts as signed in here, so it is signed out first; the prompt
    // then signs in anew and the second preview gives the Ready panel.
    EXPECT_EQ(screen.signOuts, 1);
    EXPECT_EQ(screen.prompts.size(), 1);
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
    EXPECT_EQ(screen.family.previewCodes.size(), 2);
}

TEST(FamilyJoinScreenModel, RetryLoadsThePreviewAgainWithoutJoining)
{
    // The two panels whose primary button reads "Retry" after a failed preview; both have to load
    // again and send no join.
    for (const InviteErrorKind kind : { InviteErrorKind::Network, InviteErrorKind::Other }) {
        JoinScreen screen;
        screen.family.previews = { refusal(kind), previewOf(smiths()) };
        screen.open();
        screen.model->activatePrimary();
        EXPECT_EQ(screen.model->panel(), Panel::Ready);
        EXPECT_EQ(screen.family.previewCodes.size(), 2);
        EXPECT_TRUE(screen.family.joinCodes.isEmpty());
    }
}

TEST(FamilyJoinScreenModel, TakesOnlyTheLatestLoadsAnswer)
{
    JoinScreen screen;
    screen.family.previewGate = std::make_shared<test::Gate>();
    // The test keeps the gate of the first request so that it can end it after the second.
    const std::shared_ptr<test::Gate> first = screen.family.previewGate;
    // Each answer is taken when its request ends: the second load's first.
    screen.family.previews = { previewOf(smiths()), refusal(InviteErrorKind::Network) };
    // The first load is held at the gate while the second runs through and brings the preview.
    screen.model->load();
    screen.model->load();
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
    // The first request's late answer, the network refusal, is not taken over.
    first->open();
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
    // The late end of the older load must not leave the screen loading either.
    EXPECT_FALSE(screen.model->loading());
}

TEST(FamilyJoinScreenModel, AScreenThatWentTakesNoAnswer)
{
    JoinScreen screen;
    screen.family.previewGate = std::make_shared<test::Gate>();
    const std::shared_ptr<test::Gate> preview = screen.family.previewGate;
    screen.family.previews = { previewOf(smiths()) };
    screen.model->load();
    // The model goes while its preview request is held. Opening the gate then ends the request
    // with no model left to take the answer.
    screen.model.reset();
    preview->open();

    JoinScreen joined;
    joined.family.previews = { previewOf(smiths()) };
    joined.family.joins = { { .success = true, .familyName = u"Smiths"_s } };
    joined.open();
    // Set after the load, so only the join is held.
    joined.family.joinGate = std::make_shared<test::Gate>();
    const std::shared_ptr<test::Gate> join = joined.family.joinGate;
    joined.model->activatePrimary();
    joined.model.reset();
    join->open();
    // The join succeeded at the backend, but with its screen gone it shows no "Joined" banner.
    EXPECT_EQ(joined.banner(), QString());
}

// --- Joining ---

TEST(FamilyJoinScreenModel, JoiningKeepsTheButtonsBusyAndJoinsOnce)
{
    // Both ways into a join are run: by the code alone, where the backend has no previews, and
    // from a shown preview.
    for (const bool unsupported : { false, true }) {
        SCOPED_TRACE(unsupported ? "without previews" : "with a preview");
        JoinScreen screen;
        screen.family.previews = { unsupported ? InvitePreviewResult { .unsupported = true } : previewOf(smiths()) };
        screen.family.joins = { { .success = true } };
        screen.open();
        screen.family.joinGate = std::make_shared<test::Gate>();
        const std::shared_ptr<test::Gate> gate = screen.family.joinGate;
        screen.model->activatePrimary();
        EXPECT_TRUE(screen.model->joining());
        // Busy and disabled together: the button shows the work going on and takes no second
        // press.
        EXPECT_TRUE(screen.model->primaryBusy());
        EXPECT_FALSE(screen.model->primaryEnabled());
        // Cancel stays for the code alone and waits for the preview's join.
        EXPECT_EQ(screen.model->secondaryEnabled(), unsupported);
        // A second press during the join is ignored, so the code is still sent once.
        screen.model->activatePrimary();
        EXPECT_EQ(screen.family.joinCodes.size(), 1);
        gate->open();
        // The end of the join clears both marks, so the screen does not stay locked.
        EXPECT_FALSE(screen.model->joining());
        EXPECT_FALSE(screen.model->primaryBusy());
    }
}

// The answers fall into four groups. A success shows a banner and navigates. A full family or an
// existing membership shows a banner and loads the preview again. A lost session, code or
// connection changes the panel without a banner. Anything else shows an error banner and leaves
// the preview as it was.
TEST(FamilyJoinScreenModel, ShowsWhatAJoinEndedWith)
{
    FamilyInvitePreview full = smiths();
    full.isFull = true;
    struct Case
    {
        const char *name;
        JoinFamilyResult answer;
        // The preview answered by the load that follows, when one does.
        std::optional<InvitePreviewResult> reload;
        QString banner;
        // Unset when no banner is expected, which matches what bannerKind() gives then.
        std::optional<SnackbarBanner::Kind> bannerKind;
        Panel panel;
        // Empty when the join must not navigate.
        QString location;
    };
    // A success without a family name takes it from the preview loaded before. For other refusals
    // the backend's message is shown if it has one; a missing or an empty one gives way to the
    // general text.
    const Case cases[] = {
        { "joined",
            { .success = true, .familyName = u"Smiths"_s },
            {},
            u"Joined Smiths!"_s,
            SnackbarBanner::Kind::Success,
            Panel::Ready,
            u"/settings/family"_s },
        { "joined without a name: the preview's",
            { .success = true },
            {},
            u"Joined Smiths!"_s,
            SnackbarBanner::Kind::Success,
            Panel::Ready,
            u"/settings/family"_s },
        { "full", joinRefused(InviteErrorKind::FamilyFull), previewOf(full), u"This family is full."_s, SnackbarBanner::Kind::Error, Panel::Full, {} },
        { "already in a family",
            joinRefused(InviteErrorKind::AlreadyInFamily),
            previewOf(smiths()),
            u"You're already in a family. Leave it first to join another."_s,
            SnackbarBanner::Kind::Error,
            Panel::Ready,
            {} },
        { "signed out", joinRefused(InviteErrorKind::SignedOut), {}, {}, {}, Panel::SignIn, {} },
        { "session expired", joinRefused(InviteErrorKind::SessionExpired), {}, {}, {}, Panel::SessionExpired, {} },
        { "gone", joinRefused(InviteErrorKind::NotFound), {}, {}, {}, Panel::Invalid, {} },
        { "no connection", joinRefused(InviteErrorKind::Network), {}, {}, {}, Panel::Network, {} },
        { "the backend's own message",
            joinRefused(InviteErrorKind::Other, u"Families are paused"_s),
            {},
            u"Families are paused"_s,
            SnackbarBanner::Kind::Error,
            Panel::Ready,
            {} },
        { "no message", joinRefused(InviteErrorKind::Other), {}, u"Failed to join family"_s, SnackbarBanner::Kind::Error, Panel::Ready, {} },
        { "an empty message", joinRefused(InviteErrorKind::Other, u""_s), {}, u"Failed to join family"_s, SnackbarBanner::Kind::Error, Panel::Ready, {} },
        { "refused without a reason", {}, {}, u"Failed to join family"_s, SnackbarBanner::Kind::Error, Panel::Ready, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JoinScreen screen;
        screen.family.previews = { previewOf(smiths()) };
        // Queued behind the first preview, so the load that follows the join takes it. In the full
        // family's row this is what turns the panel from Ready to Full.
        if (c.reload) {
            screen.family.previews.append(*c.reload);
        }
        screen.family.joins = { c.answer };
        screen.open();
        // Attached after the load, so it counts just what the join emits.
        QSignalSpy navigations(screen.model.get(), &FamilyJoinScreenModel::navigationRequested);
        // Waits for the join with its follow-up load, whose result the panel check below needs.
        QCoro::waitFor(screen.model->joinTask());
        EXPECT_EQ(screen.banner(), c.banner);
        EXPECT_EQ(screen.bannerKind(), c.bannerKind);
        EXPECT_EQ(screen.model->panel(), c.panel);
        // One preview for the opening, and a second only in the rows that expect a reload.
        EXPECT_EQ(screen.family.previewCodes.size(), c.reload ? 2 : 1);
        EXPECT_EQ(screen.family.joinCodes.size(), 1);
        // An ASSERT, because the location is read from the first emission, which must exist.
        ASSERT_EQ(navigations.size(), c.location.isEmpty() ? 0 : 1);
        if (!c.location.isEmpty()) {
            EXPECT_EQ(navigations.first().first().toString(), c.location);
        }
    }
}

// The press that failed was a join, but the Retry it leads to asks for the preview again: two
// previews and still one join. Joining takes another press on the Ready panel.
TEST(FamilyJoinScreenModel, ALostConnectionOnJoinRetriesThePreviewOnly)
{
    JoinScreen screen;
    screen.family.previews = { previewOf(smiths()) };
    screen.family.joins = { joinRefused(InviteErrorKind::Network) };
    screen.open();
    screen.model->activatePrimary();
    ASSERT_EQ(screen.model->panel(), Panel::Network);
    screen.model->activatePrimary();
    EXPECT_EQ(screen.model->panel(), Panel::Ready);
    EXPECT_EQ(screen.family.previewCodes.size(), 2);
    EXPECT_EQ(screen.family.joinCodes.size(), 1);
}

// --- Where the buttons lead ---

TEST(FamilyJoinScreenModel, ButtonsLeadWhereTheirPanelSays)
{
    // Previews for the panels whose buttons lead elsewhere: the own family, another one and a full
    // one.
    FamilyInvitePreview member = smiths();
    member.alreadyMember = true;
    FamilyInvitePreview other = smiths();
    other.currentFamilyName = u"Joneses"_s;
    FamilyInvitePreview full = smiths();
    full.isFull = true;
    struct Case
    {
        const char *name;
        InvitePreviewResult answer;
        // Which of the two buttons is pressed.
        bool primary;
        // "close", "another link" or a location.
        QString outcome;
    };
    // Either family is opened at the same location. Cancel and Close ask the screen to close,
    // while the invalid link's second button goes home instead.
    const Case cases[] = {
        { "open the own family", previewOf(member), true, u"/settings/family"_s },
        { "open the other family", previewOf(other), true, u"/settings/family"_s },
        { "cancel beside the other family", previewOf(other), false, u"close"_s },
        { "close the full family", previewOf(full), false, u"close"_s },
        { "cancel beside the preview", previewOf(smiths()), false, u"close"_s },
        { "try another link", refusal(InviteErrorKind::NotFound), true, u"another link"_s },
        { "go home", refusal(InviteErrorKind::NotFound), false, u"/"_s },
        { "cancel beside no connection", refusal(InviteErrorKind::Network), false, u"close"_s },
        { "cancel beside the sign-in", refusal(InviteErrorKind::SignedOut), false, u"close"_s },
        { "cancel beside the code alone", { .unsupported = true }, false, u"close"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JoinScreen screen;
        screen.family.previews = { c.answer };
        screen.open();
        // All three signals write into one list, so comparing it with a single entry shows both
        // that the right one came and that no other came with it.
        QStringList outcomes;
        QObject::connect(screen.model.get(), &FamilyJoinScreenModel::navigationRequested, [&](const QString &location) { outcomes.append(location); });
        QObject::connect(screen.model.get(), &FamilyJoinScreenModel::closeRequested, [&] { outcomes.append(u"close"_s); });
        QObject::connect(screen.model.get(), &FamilyJoinScreenModel::anotherLinkRequested, [&] { outcomes.append(u"another link"_s); });
        if (c.primary) {
            screen.model->activatePrimary();
        } else {
            screen.model->activateSecondary();
        }
        EXPECT_EQ(outcomes, QStringList { c.outcome });
        // These buttons only lead away: no join is sent, and the opening's preview stays the only
        // one.
        EXPECT_TRUE(screen.family.joinCodes.isEmpty());
        EXPECT_EQ(screen.family.previewCodes.size(), 1);
    }
}

// The full family has no primary button and the member's panel no secondary one. A call for the
// missing button must be harmless, as the view could still make it.
TEST(FamilyJoinScreenModel, TheFullPanelsMissingButtonAndTheMembersMissingCancelDoNothing)
{
    FamilyInvitePreview member = smiths();
    member.alreadyMember = true;
    FamilyInvitePreview full = smiths();
    full.isFull = true;
    // Each pair holds an answer and whether the primary button is pressed.
    for (const auto &[answer, primary] : { std::pair { previewOf(full), true }, std::pair { previewOf(member), false } }) {
        JoinScreen screen;
        screen.family.previews = { answer };
        screen.open();
        QSignalSpy closes(screen.model.get(), &FamilyJoinScreenModel::closeRequested);
        QSignalSpy navigations(screen.model.get(), &FamilyJoinScreenModel::navigationRequested);
        if (primary) {
            screen.model->activatePrimary();
        } else {
            screen.model->activateSecondary();
        }
        // Neither a close nor a navigation may follow, so the sum of both counts is enough.
        EXPECT_EQ(closes.size() + navigations.size(), 0);
        EXPECT_TRUE(screen.family.joinCodes.isEmpty());
    }
}

TEST(FamilyJoinScreenModel, WritesItsTextsAgainInANewLanguage)
{
    JoinScreen screen;
    screen.family.previews = { previewOf(smiths()) };
    screen.open();
    // Watches from after the load, so the signals counted come from the change of language.
    QSignalSpy changes(screen.model.get(), &FamilyJoinScreenModel::stateChanged);
    screen.catalogue.setLanguage(u"de"_s);
    // At least one signal is needed for a view to read the texts again; how many are sent is left
    // open.
    EXPECT_GE(changes.size(), 1);
    // Compares with the English label only, so the test does not depend on the wording of the
    // translation.
    EXPECT_NE(screen.model->primaryLabel(), u"Join family"_s);
}

} // namespace
} // namespace bw
