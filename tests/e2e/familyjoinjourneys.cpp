#include "tests/e2e/familyjoinjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/platform/filepreferences.h"
#include "app/router/approuter.h"
#include "app/services/onboarding/onboardingservice.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/platform/fakedeeplinksource.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QString userId = u"u-ann"_s;
const QString ownerId = u"u-alice"_s;
const QString codeNobodyHas = u"0badc0de"_s;

// The backend, the identity provider and the browser of the account journeys, with a family "Smiths"
// whose owner Alice invites the user, Ann, who has no family yet; and the invite link the program is
// opened with, which the link source hands over as the program starts.
struct JoinStage : BackendStage
{
    QString code;

    JoinStage()
    {
        backend.addAccount({ .id = userId, .email = u"ann.baker@example.org"_s, .name = u"Ann Baker"_s });
        backend.setConsent({ .userId = userId });
        backend.addAccount({ .id = ownerId, .email = u"alice@example.org"_s, .name = u"Alice"_s });
        backend.addAccount({ .id = u"u-bob"_s, .email = u"bob@example.org"_s, .name = u"Bob"_s });
        backend.addAccount({ .id = u"u-cara"_s, .email = u"cara@example.org"_s, .name = u"Cara"_s });
        code = backend.family().addFamily(ownerId, u"Smiths"_s, { u"u-bob"_s, u"u-cara"_s });
    }

    void fill(AppRoot::Seams &seams, const QString &link)
    {
        BackendStage::fill(seams);
        auto links = std::make_unique<FakeDeepLinkSource>();
        links->deliver(QUrl(link));
        seams.deepLinks = std::move(links);
    }

    [[nodiscard]] qsizetype joins() const
    {
        return backend.requestsTo("POST", u"/v1/family/join"_s).size();
    }
};

// A user who has been here before: the starter recipes taken, so the link opens over the home.
void writeReturningUser(const Folders &folders)
{
    FilePreferences preferences(folders);
    preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
    preferences.setBoolean(OnboardingService::completeKey.toString(), true);
}

// The program, opened with the link while signed out, shows the screen asking for the sign-in; its
// button's sheet signs in at the backend and the screen then shows the invite's panel.
void signInFromTheLink(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.find(u"familyJoinScreen"_s);
    robot.find(u"familyJoinBody"_s, u"Sign in to join this family. You'll join as soon as you're signed in."_s, 20s);
    robot.find(u"familyJoinPrimary"_s, u"Sign in"_s);
    robot.step(u"signed out"_s);

    robot.click(u"familyJoinPrimary"_s);
    robot.find(u"signInSheet"_s);
    robot.step(u"the sign-in sheet"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return !robot.shows(u"familyJoinPrimary"_s, u"Sign in"_s) && !robot.shows(u"signInSheet"_s); }, u"the sign-in to end"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"familyJoinLoading"_s); }, u"the invite's preview"_s, 20s);
    // The banner of the sign-in lies over the panel for a moment.
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner of the sign-in to go"_s, 20s);
}

// Signed out, then signed in: the preview with the owner and the seats, nothing joined until "Join
// family" is pressed, then the banner and the family's screen.
void joinAfterSigningIn(Robot &robot, JoinStage &stage)
{
    signInFromTheLink(robot);
    robot.find(u"familyJoinTitle"_s, u"Join Smiths?"_s);
    robot.find(u"familyJoinBody"_s, u"Alice invited you to share cookbooks, shopping lists and meal plans."_s);
    robot.find(u"familyJoinDetail"_s, u"3 of 5 members"_s);
    robot.find(u"familyJoinAvatar"_s);
    if (stage.joins() != 0) {
        robot.fail(u"the family was joined before \"Join family\" was pressed"_s);
    }
    robot.step(u"the invite"_s);

    robot.click(u"familyJoinPrimary"_s, u"Join family"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined Smiths!"_s); }, u"the banner of the join"_s, 20s);
    robot.waitForLocation(u"/settings/family"_s, 20s);
    if (stage.joins() != 1) {
        robot.fail(u"the family was not joined exactly once"_s);
    }
    const std::optional<test::FakeFamilyGroup> joined = stage.backend.family().familyOf(userId);
    if (!joined || joined->name != u"Smiths"_s) {
        robot.fail(u"the backend does not list the user in Smiths"_s);
    }
    robot.step(u"joined"_s);
}

// A code the backend does not know: the invalid panel, whose "Go Home" leaves for the home.
void unknownCode(Robot &robot, JoinStage &stage)
{
    signInFromTheLink(robot);
    robot.find(u"familyJoinTitle"_s, u"This family invite isn't valid anymore"_s);
    robot.find(u"familyJoinBody"_s, u"The invite code may have been changed. Ask for a new link, or paste another one."_s);
    robot.find(u"familyJoinPrimary"_s, u"Try another link"_s);
    robot.find(u"familyJoinIcon"_s);
    robot.step(u"an unknown code"_s);

    robot.click(u"familyJoinSecondary"_s, u"Go Home"_s);
    robot.waitForLocation(AppRouter::homeLocation());
    if (stage.joins() != 0) {
        robot.fail(u"an unknown code was joined"_s);
    }
    robot.step(u"home"_s);
}

// A family with its seats taken: the full panel; and one that fills while the user looks at its
// preview: the join is refused with the full banner, and the full panel follows. Its close button
// then goes home, as nothing lies under a screen the program opened with.
void fullFamily(Robot &robot, JoinStage &stage)
{
    signInFromTheLink(robot);
    robot.find(u"familyJoinTitle"_s, u"Join Smiths?"_s);
    robot.step(u"the invite"_s);

    stage.backend.family().setMaxMembers(ownerId, 3);
    robot.click(u"familyJoinPrimary"_s, u"Join family"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"This family is full."_s); }, u"the banner of the refused join"_s, 20s);
    robot.find(u"familyJoinTitle"_s, u"This family is full."_s, 20s);
    robot.find(u"familyJoinBody"_s, u"All 3 spots in Smiths are taken. Ask the family owner to make room, then try again."_s);
    if (robot.shows(u"familyJoinPrimary"_s)) {
        robot.fail(u"the full panel offers to join"_s);
    }
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go"_s, 20s);
    robot.step(u"the family is full"_s);

    robot.click(u"familyJoinClose"_s);
    robot.waitForLocation(AppRouter::homeLocation());
    robot.step(u"closed"_s);
}

// A backend without invite previews: the code alone, upper-cased, and the join still works.
void withoutPreviews(Robot &robot, JoinStage &stage)
{
    stage.backend.family().setInvitePreviews(false);
    signInFromTheLink(robot);
    robot.find(u"familyJoinTitle"_s, u"Join the family with invite code "_s + stage.code.toUpper() + u"?"_s);
    robot.step(u"the code alone"_s);

    robot.click(u"familyJoinPrimary"_s, u"Join family"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined Smiths!"_s); }, u"the banner of the join"_s, 20s);
    robot.waitForLocation(u"/settings/family"_s, 20s);
    robot.step(u"joined"_s);
}

// The connection drops while joining: the network panel, whose "Retry" shows the preview again
// without joining, and the join then goes through.
void lostConnection(Robot &robot, JoinStage &stage)
{
    signInFromTheLink(robot);
    robot.find(u"familyJoinTitle"_s, u"Join Smiths?"_s);
    stage.backend.failNext("POST", u"/v1/family/join"_s, test::Fault::dropConnection(), 3);
    robot.click(u"familyJoinPrimary"_s, u"Join family"_s);
    robot.find(u"familyJoinBody"_s, u"No connection. Check your internet and try again."_s, 30s);
    robot.find(u"familyJoinPrimary"_s, u"Retry"_s);
    robot.step(u"no connection"_s);

    stage.backend.clearFaults();
    const qsizetype joinsBefore = stage.joins();
    robot.click(u"familyJoinPrimary"_s, u"Retry"_s);
    robot.find(u"familyJoinTitle"_s, u"Join Smiths?"_s, 20s);
    if (stage.joins() != joinsBefore || stage.backend.family().familyOf(userId)) {
        robot.fail(u"the retry joined the family"_s);
    }
    robot.step(u"the invite again"_s);

    robot.click(u"familyJoinPrimary"_s, u"Join family"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined Smiths!"_s); }, u"the banner of the join"_s, 20s);
    robot.waitForLocation(u"/settings/family"_s, 20s);
    robot.step(u"joined"_s);
}

// The journey's link: the stage's own invite code, or the code given.
Journey familyJoinJourney(const QString &name, void (*walk)(Robot &, JoinStage &), const QString &code = {})
{
    auto current = std::make_shared<JoinStage *>(nullptr);
    return { .name = name,
        .inEveryLanguage = false,
        .walk = [current, walk](Robot &robot) { walk(robot, **current); },
        .prepare = [current](const Folders &folders) -> std::shared_ptr<void> {
            writeReturningUser(folders);
            auto stage = std::make_shared<JoinStage>();
            *current = stage.get();
            return stage;
        },
        .seams =
            [current, code](AppRoot::Seams &seams) {
                JoinStage &stage = **current;
                stage.fill(seams, u"brindlewick://family/join/"_s + (code.isEmpty() ? stage.code : code));
            } };
}

} // namespace

QList<Journey> familyJoinJourneys()
{
    return {
        familyJoinJourney(u"family-join"_s, joinAfterSigningIn),
        familyJoinJourney(u"family-join-unknown"_s, unknownCode, codeNobodyHas),
        familyJoinJourney(u"family-join-full"_s, fullFamily),
        familyJoinJourney(u"family-join-no-previews"_s, withoutPreviews),
        familyJoinJourney(u"family-join-offline"_s, lostConnection),
    };
}

} // namespace bw::e2e
