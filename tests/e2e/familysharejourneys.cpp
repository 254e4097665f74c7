#include "tests/e2e/familysharejourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/services/family/familyservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/syncroutes.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QString sharerId = u"u-ann"_s;
const QString sharedWithId = u"u-bo"_s;

// The one fake backend with the owner who signs in here and a member of her family, a browser that
// brings the sign-in back, and a secure store in memory.
struct ShareStage : BackendStage
{
    ShareStage()
    {
        backend.addAccount({ .id = sharerId, .email = u"ann.baker@example.org"_s, .name = u"Ann Baker"_s });
        backend.addAccount({ .id = sharedWithId, .email = u"bo@example.org"_s, .name = u"Bo Marsh"_s });
        backend.setConsent({ .userId = sharerId });
        backend.family().makeFamily({ sharerId, sharedWithId });
    }
};

// Signs in as a feature that needs an account asks for it, on every layout alike.
void signIn(Robot &robot, const QString &name = u"Ann Baker"_s)
{
    askForSignIn(robot);
    signInFromSheet(robot, name);
}

// The starter cookbook's family share sheet, from its tile's menu and its share sheet's "Family Share".
void openCookbookSheet(Robot &robot)
{
    goTo(robot, ShellDestination::Cookbooks);
    QQuickItem *tile = robot.find(u"cookbookTile0"_s);
    QQuickItem *menuButton = itemWhere(tile, [](QQuickItem *item) { return item->objectName() == u"tileMenuButton"_s; });
    if (!menuButton) {
        robot.fail(u"the cookbook's tile has no menu button"_s);
    }
    robot.click(menuButton);
    robot.click(u"contextMenuRow"_s, u"Share Cookbook"_s);
    robot.find(u"shareSheet"_s);
    robot.step(u"the cookbook's share sheet"_s);
    robot.click(u"shareEntry_family"_s);
    robot.find(u"resourceShareSheetContent"_s);
    robot.waitUntil([&] { return !robot.shows(u"resourceShareLoading"_s); }, u"the grants to be read"_s, 20s);
}

void closeSheet(Robot &robot)
{
    robot.click(u"resourceShareClose"_s);
    robot.waitUntil([&] { return !robot.shows(u"resourceShareSheetContent"_s); }, u"the family share sheet to close"_s);
}

// A cookbook's family share sheet: signed out only the sign-in note; signed in the member with access,
// her permission changed on its chip, the revoke asked first and cancelled, then the invite link made,
// copied and shown as a card.
void cookbookSheet(Robot &robot, ShareStage &stage)
{
    startWithStarterRecipes(robot);
    openCookbookSheet(robot);
    robot.find(u"resourceShareTitle"_s, u"Share Cookbook"_s);
    robot.find(u"resourceShareSignIn"_s);
    if (robot.shows(u"createInviteLink"_s)) {
        robot.fail(u"the sheet offers an invite link while signed out"_s);
    }
    robot.step(u"signed out: only the sign-in note"_s);
    closeSheet(robot);

    signIn(robot);
    stage.backend.family().share(sharerId, u"cookbook"_s, u"starter"_s, sharedWithId, u"edit"_s);
    openCookbookSheet(robot);
    robot.find(u"grantName"_s, u"Bo Marsh"_s);
    robot.find(u"grantPermissionLabel"_s, u"Can edit"_s);
    robot.step(u"the people with access"_s);

    robot.click(u"grantPermission"_s);
    robot.click(u"permissionOption_read"_s);
    robot.waitUntil([&] { return robot.shows(u"grantPermissionLabel"_s, u"View only"_s); }, u"the changed permission read again"_s, 20s);
    if (stage.backend.family().shares().value(0).permission != u"read"_s) {
        robot.fail(u"the backend does not hold the changed permission"_s);
    }
    robot.step(u"the permission changed"_s);

    robot.click(u"grantRevoke"_s);
    robot.find(u"revokeShareQuestion"_s, u"Stop sharing with Bo Marsh? They lose access right away."_s);
    robot.step(u"the revoke asked first"_s);
    robot.click(u"revokeShareCancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"revokeShareQuestion"_s); }, u"the question to go"_s);
    if (stage.backend.family().shares().size() != 1) {
        robot.fail(u"a cancelled revoke took the grant away"_s);
    }

    robot.click(u"createInviteLink"_s);
    robot.waitUntil([&] { return robot.shows(u"inviteLinkCard"_s); }, u"the invite link's card"_s, 20s);
    robot.find(u"bannerMessage"_s, u"Invite link copied. Send it to anyone."_s);
    const QString address = robot.find(u"inviteLinkAddress"_s, {}, 20s)->property("text").toString();
    if (!address.contains(u"/s/"_s) || stage.backend.family().shareLinks().size() != 1) {
        robot.fail(u"the invite link is not the one the backend made: "_s + address);
    }
    robot.step(u"the invite link"_s);

    robot.click(u"grantRevoke"_s);
    robot.click(u"revokeShareConfirm"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Share revoked"_s); }, u"the banner of the revoke"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"grantName"_s); }, u"the grant to go from the list"_s, 20s);
    robot.step(u"the grant revoked"_s);
}

// The shopping list's family share sheet, from the share of the shopping screen.
void openListSheet(Robot &robot)
{
    goTo(robot, ShellDestination::Shopping);
    // The narrower layouts have the share button in the list's header; the desktop has it in the menu
    // of the list's row.
    if (robot.shows(u"listsPane"_s)) {
        QQuickItem *row = itemWhere(robot.find(u"listsPaneList"_s), [](QQuickItem *item) { return item->objectName().startsWith(u"listRow_"_s); });
        if (!row) {
            robot.fail(u"the lists pane has no list"_s);
        }
        robot.rightClick(row);
        robot.click(u"contextMenuRow"_s, u"Share"_s);
    } else {
        robot.click(u"shareList"_s);
    }
    robot.find(u"shareSheet"_s);
    robot.click(u"shareEntry_family"_s);
    robot.find(u"resourceShareSheetContent"_s);
    robot.waitUntil([&] { return !robot.shows(u"resourceShareLoading"_s); }, u"the grants to be read"_s, 20s);
}

// A shopping list's family share sheet from the shopping screen's share: signed out the sign-in note;
// signed in the list's three permissions and the invite link, which the member then joins.
void listSheet(Robot &robot, ShareStage &stage)
{
    startWithStarterRecipes(robot);
    openListSheet(robot);
    robot.find(u"resourceShareSignIn"_s);
    if (robot.shows(u"createInviteLink"_s)) {
        robot.fail(u"the sheet offers an invite link while signed out"_s);
    }
    robot.step(u"the list's sheet signed out"_s);
    closeSheet(robot);

    signIn(robot);
    openListSheet(robot);
    robot.find(u"resourceShareTitle"_s, u"Share Shopping List"_s);
    robot.find(u"collabPermissionLabel"_s, u"Edit items"_s);
    robot.step(u"the list's family share sheet"_s);

    robot.click(u"collabPermissionChooser"_s);
    robot.find(u"permissionOption_check"_s);
    robot.step(u"the list's permissions"_s);
    robot.click(u"permissionOption_check"_s);
    robot.find(u"resourceShareDescription"_s, u"Anyone with the link can join and check off items"_s);
    // The menu fades out; a click while it still covers the sheet would only close it.
    robot.waitUntil([&] { return !robot.shows(u"permissionOption_check"_s); }, u"the permission menu to close"_s, 10s);

    robot.click(u"createInviteLink"_s);
    robot.waitUntil([&] { return robot.shows(u"inviteLinkCard"_s); }, u"the invite link's card"_s, 20s);
    const QList<test::FakeShareLink> links = stage.backend.family().shareLinks();
    if (links.size() != 1 || links.first().permission != u"check"_s || links.first().kind != u"collab"_s) {
        robot.fail(u"the backend did not make one live invitation with the permission chosen"_s);
    }
    robot.step(u"the list's invite link"_s);

    // The member joins it from her own device; opened again, the sheet lists her with the permission
    // the link gave, and the link made before is gone with the sheet that made it.
    test::TestAuthService member(*stage.client, stage.backend.baseUrl());
    member.signIn(sharedWithId, stage.backend.issueToken(sharedWithId));
    family::BackendFamilyService memberFamily { member.service() };
    const family::JoinShareResult joined = QCoro::waitFor(memberFamily.joinShareLink(links.first().code));
    if (!joined.joined) {
        robot.fail(u"the member could not join the list's link"_s);
    }
    closeSheet(robot);
    openListSheet(robot);
    robot.find(u"grantName"_s, u"Bo Marsh"_s);
    robot.find(u"grantPermissionLabel"_s, u"Check items"_s);
    robot.find(u"createInviteLink"_s);
    robot.step(u"the member with access"_s);
}

// The tile of the cookbook of that name on the cookbooks screen; null while there is none.
QQuickItem *cookbookTile(Robot &robot, const QString &name)
{
    for (int index = 0; index < 10; ++index) {
        if (QQuickItem *tile = robot.all(u"cookbookTile%1"_s.arg(index), name).value(0)) {
            return tile;
        }
    }
    return nullptr;
}

void openTileMenu(Robot &robot, QQuickItem *tile)
{
    QQuickItem *menuButton = itemWhere(tile, [](QQuickItem *item) { return item->objectName() == u"tileMenuButton"_s; });
    if (!menuButton) {
        robot.fail(u"the cookbook's tile has no menu button"_s);
    }
    robot.click(menuButton);
}

// The member leaves the cookbook the owner shares with her, from its tile's menu: the question, whose
// Cancel leaves it; a leave the backend does not take, which keeps it and says so; and the leave.
void leaveSharedCookbook(Robot &robot, ShareStage &stage)
{
    stage.backend.setConsent({ .userId = sharedWithId });
    stage.backend.sync().putRow(sharerId, u"cookbooks", Json { { "id", "cb-dinners" }, { "name", "Dinners" } });
    stage.backend.sync().putRow(sharerId, u"recipes", Json { { "id", "r-pie" }, { "cookbookId", "cb-dinners" }, { "title", "Shepherd's Pie" } });
    stage.backend.family().share(sharerId, u"cookbook"_s, u"cb-dinners"_s, sharedWithId, u"edit"_s);
    startWithStarterRecipes(robot);
    signIn(robot, u"Bo Marsh"_s);
    goTo(robot, ShellDestination::Cookbooks);
    robot.waitUntil([&] { return cookbookTile(robot, u"Dinners"_s) != nullptr; }, u"the shared cookbook to arrive"_s, 30s);
    robot.step(u"the shared cookbook"_s);

    const QString question = u"Leave \"Dinners\"? It goes from this device, and the owner keeps every recipe in it. To get it back, ask for a new invite."_s;
    openTileMenu(robot, cookbookTile(robot, u"Dinners"_s));
    robot.click(u"contextMenuRow"_s, u"Leave cookbook"_s);
    robot.find(u"leaveCookbookQuestion"_s, question);
    robot.step(u"the leave question"_s);
    robot.click(u"leaveCookbookCancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"leaveCookbookQuestion"_s); }, u"the question to go"_s);
    if (stage.backend.family().shares().size() != 1 || !cookbookTile(robot, u"Dinners"_s)) {
        robot.fail(u"a cancelled leave took the cookbook away"_s);
    }

    stage.backend.failAlways(u"/v1/family/shares", test::Fault::status(503));
    openTileMenu(robot, cookbookTile(robot, u"Dinners"_s));
    robot.click(u"contextMenuRow"_s, u"Leave cookbook"_s);
    robot.click(u"leaveCookbookConfirm"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Could not leave the cookbook. Check your connection and try again."_s); },
        u"the banner of the failed leave"_s,
        30s);
    if (!cookbookTile(robot, u"Dinners"_s)) {
        robot.fail(u"a failed leave took the cookbook away"_s);
    }
    robot.step(u"the leave failed"_s);

    stage.backend.clearFaults();
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    openTileMenu(robot, cookbookTile(robot, u"Dinners"_s));
    robot.click(u"contextMenuRow"_s, u"Leave cookbook"_s);
    robot.click(u"leaveCookbookConfirm"_s);
    robot.waitUntil([&] { return cookbookTile(robot, u"Dinners"_s) == nullptr; }, u"the cookbook to go"_s, 30s);
    if (!stage.backend.family().shares().isEmpty()) {
        robot.fail(u"the backend still holds the member's grant"_s);
    }
    robot.step(u"the cookbook left"_s);
}

} // namespace

QList<Journey> familyShareJourneys()
{
    return {
        stagedJourney<ShareStage>(u"family-share-cookbook"_s, cookbookSheet),
        stagedJourney<ShareStage>(u"family-share-list"_s, listSheet),
        stagedJourney<ShareStage>(u"leave-shared-cookbook"_s, leaveSharedCookbook),
    };
}

} // namespace bw::e2e
