#include "tests/e2e/familyjourneys.h"

#include "tests/e2e/backendstage.h"

#include "tests/support/fakebackend/familyroutes.h"

#include <QQuickItem>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QString annId = u"u-ann"_s;

// The program's outside world: the one fake backend on loopback TLS with Ann's account and the
// accounts of her family, a browser that brings the sign-in's redirect back, a secure store in memory.
struct FamilyStage : BackendStage
{
    FamilyStage()
    {
        backend.addAccount({ .id = annId, .email = u"ann.baker@example.org"_s, .name = u"Ann Baker"_s });
        backend.setConsent({ .userId = annId });
        const QStringList others { u"Bea Baker"_s, u"Cal Baker"_s, u"Dot Miller"_s, u"Eli Miller"_s, u"Flo Miller"_s };
        for (const QString &name : others) {
            const QString first = name.section(u' ', 0, 0).toLower();
            backend.addAccount({ .id = u"u-"_s + first, .email = first + u"@example.org"_s, .name = name });
        }
    }
};

// Signs Ann in through the sign-in sheet, as a feature that needs an account asks for it.
void signIn(Robot &robot)
{
    askForSignIn(robot);
    signInFromSheet(robot, u"Ann Baker"_s);
}

void openFamily(Robot &robot)
{
    robot.open(u"/settings/family"_s);
    robot.find(u"familyScreen"_s);
    robot.waitUntil([&] { return !robot.shows(u"familyLoading"_s); }, u"the family to load"_s, 20s);
}

// Signed out the screen invites to create or join; Create asks for the sign-in first, then for the
// name; the new family has the owner alone, with the invite card, and the invite sheet.
void createFamily(Robot &robot, FamilyStage &stage)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    openFamily(robot);
    robot.find(u"familyNone"_s);
    robot.findText(u"Share cookbooks, shopping lists, and meal plans with your family."_s);
    robot.step(u"no family"_s);

    robot.click(u"familyCreate"_s);
    robot.find(u"signInSheet"_s);
    robot.findText(u"Sign in to create or join a family."_s);
    robot.step(u"the sign-in before creating"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.find(u"createConfirm"_s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner of the sign-in to go"_s, 20s);
    robot.click(u"nameField"_s);
    robot.type(u"The Bakers"_s);
    robot.step(u"the create dialog"_s);
    robot.click(u"createConfirm"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Family created!"_s); }, u"the family to be created"_s, 20s);
    robot.find(u"familyName"_s, u"The Bakers"_s);
    robot.find(u"familyAloneHint"_s);
    if (!stage.backend.family().familyOf(annId)) {
        robot.fail(u"the backend holds no family of Ann's"_s);
    }
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    robot.step(u"the new family"_s);

    robot.click(u"familyInviteMember"_s);
    robot.find(u"familyInviteSheet"_s);
    robot.find(u"inviteQrPanel"_s);
    robot.findText(u"Invite to The Bakers"_s);
    robot.step(u"the invite sheet"_s);
    robot.click(robot.reveal(u"inviteCodeRow"_s)->findChild<QQuickItem *>(u"copyRowButton"_s));
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Invite code copied!"_s); }, u"the code to be copied"_s);
    robot.step(u"the code copied"_s);
}

// Ann owns a family of three: Bea, an admin, and Cal; she removes Cal after the question.
void ownersFamily(Robot &robot, FamilyStage &stage)
{
    stage.backend.family().addFamily(annId, u"The Bakers"_s, { u"u-bea"_s, u"u-cal"_s });
    stage.backend.family().setRole(u"u-bea"_s, u"admin"_s);
    startWithStarterRecipes(robot);
    signIn(robot);
    openFamily(robot);
    robot.find(u"familyName"_s, u"The Bakers"_s);
    robot.find(u"familyMembersCount"_s, u"3 of 5 members"_s);
    robot.find(u"familySeatsLeft"_s, u"2 spots left"_s);
    robot.find(u"familyRegenerate"_s);
    robot.step(u"an owner's family"_s);
    robot.reveal(u"familyMembersCard"_s);
    robot.step(u"the members"_s);

    QQuickItem *cal = robot.reveal(u"familyMember_u-cal"_s);
    robot.click(cal->findChild<QQuickItem *>(u"memberRemove"_s));
    robot.find(u"removeConfirm"_s);
    robot.findText(u"Remove Cal Baker from the family?"_s);
    robot.step(u"the question before removing"_s);
    robot.click(u"removeConfirm"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Cal Baker removed"_s); }, u"Cal to be removed"_s, 20s);
    robot.find(u"familyMembersCount"_s, u"2 of 5 members"_s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    robot.step(u"after removing"_s);

    robot.click(robot.reveal(u"familyInviteMember"_s));
    robot.find(u"familyInviteSheet"_s);
    robot.step(u"the invite sheet"_s);
}

// Ann is a plain member of Dot's family, all five seats taken: the full card, no invitation, no remove
// buttons; she leaves after the question and sees the no-family view.
void membersFullFamily(Robot &robot, FamilyStage &stage)
{
    stage.backend.family().addFamily(u"u-dot"_s, u"The Millers"_s, { u"u-eli"_s, annId, u"u-flo"_s, u"u-bea"_s });
    startWithStarterRecipes(robot);
    signIn(robot);
    openFamily(robot);
    robot.find(u"familyName"_s, u"The Millers"_s);
    robot.find(u"familyFullCard"_s);
    robot.findText(u"All 5 spots are taken. Ask the family owner to make room."_s);
    if (robot.shows(u"familyInviteCard"_s) || robot.shows(u"memberRemove"_s)) {
        robot.fail(u"a member of a full family is offered an invitation or a removal"_s);
    }
    robot.step(u"a member's full family"_s);
    robot.reveal(u"familyLeave"_s);
    robot.step(u"the members and Leave"_s);

    robot.click(u"familyLeave"_s);
    robot.find(u"leaveConfirm"_s);
    robot.step(u"the question before leaving"_s);
    robot.click(u"leaveConfirm"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Left family"_s); }, u"Ann to leave"_s, 20s);
    robot.find(u"familyNone"_s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    robot.step(u"after leaving"_s);
}

} // namespace

QList<Journey> familyJourneys()
{
    return {
        stagedJourney<FamilyStage>(u"family-create"_s, createFamily),
        stagedJourney<FamilyStage>(u"family-owner"_s, ownersFamily),
        stagedJourney<FamilyStage>(u"family-member-full"_s, membersFullFamily),
    };
}

} // namespace bw::e2e
