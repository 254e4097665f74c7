/*
 * Checks the sheet that shares a shopping list or a cookbook, by running its model over a scripted
 * family service, a fake clipboard, a fake system share and a snackbar. services() wires these
 * together, and open() builds a model and lets its first reading of the grants finish. The tests
 * then make links, change permissions or revoke grants, and compare what the family service was
 * asked with what the sheet and the banner show. The last two tests cover the object that hands
 * such models to a host, and the question asked before leaving a cookbook.
 */
#include "app/ui/widgets/family_share_sheet/familysharesheets.h"
#include "app/ui/widgets/family_share_sheet/resourcesharesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/ui/widgets/family_share_sheet/scriptedfamily.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::ScriptedFamily;

// The grant is for the shopping list "list-1". Name, address and picture can each be left unset,
// which the display cases need for their fallbacks.
family::FamilyShareInfo grant(
    const QString &id, const QString &permission, std::optional<QString> name = {}, std::optional<QString> email = {}, std::optional<QString> avatar = {})
{
    return { .id = id,
        .resourceType = u"shopping_list"_s,
        .resourceId = u"list-1"_s,
        .permission = permission,
        .ownerName = std::nullopt,
        .ownerAvatarUrl = std::nullopt,
        .sharedWithName = std::move(name),
        .sharedWithEmail = std::move(email),
        .sharedWithAvatarUrl = std::move(avatar) };
}

class ResourceShareSheetTest : public ::testing::Test
{
protected:
    ResourceShareSheetTest()
    {
        snackbar.addHost(&host);
    }

    // The callbacks hold a pointer to the fixture, so a model built from them must not be used
    // after it is gone. signedIn is read at each call, not copied here. The coroutines take their
    // ids by value, so each keeps its own copy while it runs.
    ResourceShareSheetServices services()
    {
        return { .family = family,
            .signedIn = [this] { return signedIn; },
            .listSnapshot = [this](QString listId) -> QCoro::Task<std::optional<Json>> {
                snapshotsAsked.append(listId);
                co_return parseJson(u"{\"items\":[]}").value;
            },
            .markCollab = [this](QString listId, QString permission) -> QCoro::Task<> {
                marked.append({ listId, permission });
                co_return;
            },
            .clipboard = clipboard,
            .share = share,
            .snackbar = snackbar,
            .catalogue = catalogue };
    }

    std::unique_ptr<ResourceShareSheetModel> open(const QString &type, const QString &id)
    {
        auto sheet = std::make_unique<ResourceShareSheetModel>(services(), type, id, u"Weekly shop"_s);
        // Runs an event loop until the reading is done, so a test gets a sheet that already shows
        // its grants.
        QCoro::waitFor(sheet->load());
        return sheet;
    }

    // Gives an empty string when no banner shows.
    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    [[nodiscard]] const AppLocalizations &texts() const
    {
        return catalogue.texts();
    }

    ScriptedFamily family;
    // A test for the signed-out case must clear this before open(), which already starts a
    // reading.
    bool signedIn = true;
    QStringList snapshotsAsked;
    // List id and permission of each call, in the order they came.
    QList<std::pair<QString, QString>> marked;
    FakeClipboard clipboard;
    FakeSystemShare share;
    // Must stand before the snackbar, which is built from it.
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    const Catalogue catalogue;
};

// The order is part of the rule, because the first option is the one chosen at the start: "edit"
// for a cookbook, "full" for a shopping list.
TEST_F(ResourceShareSheetTest, OffersThePermissionsOfItsResourceTypeWithTheFirstChosen)
{
    struct Case
    {
        QString type;
        QStringList values;
        QStringList labels;
    };
    const AppLocalizations &t = texts();
    const QList<Case> cases {
        { u"cookbook"_s, { u"edit"_s, u"read"_s }, { t.familySheetPermCanEdit(), t.familySheetPermViewOnly() } },
        { u"shopping_list"_s,
            { u"full"_s, u"check"_s, u"read"_s },
            { t.familySheetPermEditItems(), t.familySheetPermCheckItems(), t.familySheetPermViewOnly() } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.type.toStdString());
        const std::unique_ptr<ResourceShareSheetModel> sheet = open(each.type, u"r1"_s);
        QStringList values;
        QStringList labels;
        // Each option is a map in a variant, with the keys "value" and "label".
        for (const QVariant &option : sheet->permissionOptions()) {
            values.append(option.toMap().value(u"value"_s).toString());
            labels.append(option.toMap().value(u"label"_s).toString());
        }
        EXPECT_EQ(values, each.values);
        EXPECT_EQ(labels, each.labels);
        EXPECT_EQ(sheet->collabPermission(), each.values.first());
        EXPECT_EQ(sheet->collabPermissionLabel(), each.labels.first());
    }
}

// The same permission reads differently by type: "read" has one text for a cookbook and another
// for a shopping list.
TEST_F(ResourceShareSheetTest, TheDescriptionFollowsTheChosenPermission)
{
    struct Case
    {
        QString type;
        QString permission;
        QString description;
    };
    const AppLocalizations &t = texts();
    const QList<Case> cases {
        { u"cookbook"_s, u"edit"_s, t.familySheetInviteEditCookbook() },
        { u"cookbook"_s, u"read"_s, t.familySheetInviteViewCookbook() },
        // Not offered for a cookbook: the first option stays chosen.
        { u"cookbook"_s, u"check"_s, t.familySheetInviteEditCookbook() },
        { u"shopping_list"_s, u"full"_s, t.shareLinkEditDesc() },
        { u"shopping_list"_s, u"check"_s, t.shareLinkCheckDesc() },
        { u"shopping_list"_s, u"read"_s, t.shareLinkViewDesc() },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(QString(each.type + u' ' + each.permission).toStdString());
        const std::unique_ptr<ResourceShareSheetModel> sheet = open(each.type, u"r1"_s);
        sheet->chooseCollabPermission(each.permission);
        EXPECT_EQ(sheet->description(), each.description);
    }
}

// The name shown falls back from the name to the address and then to a text for an unknown member,
// and a blank name counts as none. The initial comes from the name alone, so a grant with only an
// address gets "?".
TEST_F(ResourceShareSheetTest, AGrantShowsItsPersonAndItsPermission)
{
    struct Case
    {
        const char *what;
        family::FamilyShareInfo grant;
        QString displayName;
        QString initial;
        QUrl avatar;
        QString permissionLabel;
    };
    const AppLocalizations &t = texts();
    const QList<Case> cases {
        { "named with a picture",
            grant(u"g1"_s, u"check"_s, u"olive"_s, u"olive@example.org"_s, u"https://pics.example.org/o.png"_s),
            u"olive"_s,
            u"O"_s,
            QUrl(u"https://pics.example.org/o.png"_s),
            t.familySheetPermCheckItems() },
        { "an address only", grant(u"g2"_s, u"read"_s, std::nullopt, u"bo@example.org"_s), u"bo@example.org"_s, u"?"_s, {}, t.familySheetPermViewOnly() },
        { "neither name nor address", grant(u"g3"_s, u"full"_s), t.shareUnknownMember(), u"?"_s, {}, t.familySheetPermEditItems() },
        { "a blank name", grant(u"g4"_s, u"full"_s, u"  "_s), t.shareUnknownMember(), u"?"_s, {}, t.familySheetPermEditItems() },
        // Pictures load only from https addresses with a host.
        { "a picture over http",
            grant(u"g5"_s, u"full"_s, u"Al"_s, std::nullopt, u"http://pics.example.org/a.png"_s),
            u"Al"_s,
            u"A"_s,
            {},
            t.familySheetPermEditItems() },
        // A permission the sheet does not offer shows as the first option.
        { "an unknown permission", grant(u"g6"_s, u"admin"_s, u"Cy"_s), u"Cy"_s, u"C"_s, {}, t.familySheetPermEditItems() },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Set before open(), whose reading picks it up. Each case replaces the grants of the one
        // before.
        family.grants[u"list-1"_s] = { each.grant };
        const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list-1"_s);
        ASSERT_EQ(sheet->grants()->rows().size(), 1);
        const ShareGrantRows::Row &row = sheet->grants()->rows().first();
        EXPECT_EQ(row.grantId, each.grant.id);
        EXPECT_EQ(row.displayName, each.displayName);
        EXPECT_EQ(row.initial, each.initial);
        EXPECT_EQ(row.avatarSource, each.avatar);
        // The row keeps the permission as it was sent, "admin" included; only its label falls
        // back.
        EXPECT_EQ(row.permission, each.grant.permission);
        EXPECT_EQ(row.permissionLabel, each.permissionLabel);
    }
}

TEST_F(ResourceShareSheetTest, SignedOutItAsksNothingAndRefusesToMakeALink)
{
    signedIn = false;
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"cookbook"_s, u"cb-1"_s);
    // Without a reading the sheet must not be left in its loading state.
    EXPECT_FALSE(sheet->loading());
    EXPECT_FALSE(sheet->signedIn());
    EXPECT_FALSE(sheet->hasGrants());
    EXPECT_TRUE(family.reads.isEmpty());

    // Trying to make a link while signed out sends no request and says why in an error banner.
    QCoro::waitFor(sheet->makeInviteLink());
    EXPECT_TRUE(family.linkRequests.isEmpty());
    EXPECT_EQ(banner(), texts().shareSignInRequired());
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    EXPECT_FALSE(sheet->hasLink());
}

TEST_F(ResourceShareSheetTest, ALinkForAListSendsItsItemsAdoptsTheSharedIdAndIsCopied)
{
    // The link names another id than the one the sheet opens with. The grant is stored under the
    // new id only, so hasGrants() below holds only if the sheet read again under that id.
    family.link = family::ShareLinkInfo { .code = u"Abc123"_s, .url = u"https://brindlewick.app/s/Abc123"_s, .resourceId = u"list-acc-7"_s, .expiresAt = {} };
    family.grants[u"list-acc-7"_s] = { grant(u"g1"_s, u"full"_s, u"Olive"_s) };
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list_default"_s);
    // Created after open(), so it counts only changes that come from making the link.
    QSignalSpy moved(sheet.get(), &ResourceShareSheetModel::resourceIdChanged);

    QCoro::waitFor(sheet->makeInviteLink());

    // The items are asked for and the link is requested under the old id; the new one is known
    // only from the answer.
    EXPECT_EQ(snapshotsAsked, QStringList { u"list_default"_s });
    ASSERT_EQ(family.linkRequests.size(), 1);
    EXPECT_EQ(family.linkRequests.first().type, u"shopping_list"_s);
    EXPECT_EQ(family.linkRequests.first().id, u"list_default"_s);
    // Nothing was chosen, so the first option for a shopping list is sent.
    EXPECT_EQ(family.linkRequests.first().permission, u"full"_s);
    EXPECT_TRUE(family.linkRequests.first().snapshot.has_value());
    // The backend moved the list: it is recorded, and read again, under its new id.
    EXPECT_EQ(sheet->resourceId(), u"list-acc-7"_s);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(marked, (QList<std::pair<QString, QString>> { { u"list-acc-7"_s, u"full"_s } }));
    EXPECT_EQ(family.reads.last(), u"shopping_list:list-acc-7"_s);
    EXPECT_TRUE(sheet->hasGrants());
    EXPECT_TRUE(sheet->hasLink());
    EXPECT_FALSE(sheet->creating());
    EXPECT_EQ(sheet->linkUrl(), u"https://brindlewick.app/s/Abc123"_s);
    EXPECT_EQ(clipboard.text(), u"https://brindlewick.app/s/Abc123"_s);
    EXPECT_EQ(banner(), texts().familySheetInviteCopied());

    // Another permission chosen now is for the next invitation only.
    sheet->chooseCollabPermission(u"read"_s);
    // The description follows the new choice, while the link keeps its address and no second
    // request goes out.
    EXPECT_EQ(sheet->description(), texts().shareLinkViewDesc());
    EXPECT_EQ(sheet->linkUrl(), u"https://brindlewick.app/s/Abc123"_s);
    EXPECT_EQ(family.linkRequests.size(), 1);

    sheet->copyLink();
    // Copying again has a banner text of its own, not the one shown when the link was made.
    EXPECT_EQ(banner(), texts().linkCopied());
    sheet->shareLink(QRectF(10, 20, 30, 40));
    ASSERT_EQ(share.texts().size(), 1);
    EXPECT_EQ(share.texts().first().text, u"https://brindlewick.app/s/Abc123"_s);
    EXPECT_EQ(share.texts().first().subject, texts().shareFromApp());
    // The rectangle is handed on to the system share unchanged.
    EXPECT_EQ(share.texts().first().anchor, QRectF(10, 20, 30, 40));
}

// No link is scripted at first, so the request goes out and fails. The sheet must then have no
// link, leave the clipboard alone and stop showing that it is creating one.
TEST_F(ResourceShareSheetTest, ALinkForACookbookSendsNoItemsAndAFailedOneSaysSo)
{
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"cookbook"_s, u"cb-1"_s);
    sheet->chooseCollabPermission(u"read"_s);
    QCoro::waitFor(sheet->makeInviteLink());
    ASSERT_EQ(family.linkRequests.size(), 1);
    EXPECT_EQ(family.linkRequests.first().permission, u"read"_s);
    EXPECT_FALSE(family.linkRequests.first().snapshot.has_value());
    // Only a shopping list has items to send, so a cookbook must not ask for them.
    EXPECT_TRUE(snapshotsAsked.isEmpty());
    EXPECT_TRUE(marked.isEmpty());
    EXPECT_FALSE(sheet->hasLink());
    EXPECT_FALSE(sheet->creating());
    EXPECT_FALSE(clipboard.text().has_value());
    EXPECT_EQ(banner(), texts().shareCreateFailed());

    // A link without the id it shares keeps the sheet's.
    family.link = family::ShareLinkInfo { .code = u"C1"_s, .url = u"https://brindlewick.app/s/C1"_s, .resourceId = {}, .expiresAt = {} };
    // A failed attempt does not block the sheet: the same model makes the link on the second try.
    QCoro::waitFor(sheet->makeInviteLink());
    EXPECT_EQ(sheet->resourceId(), u"cb-1"_s);
    EXPECT_TRUE(marked.isEmpty());
    EXPECT_TRUE(sheet->hasLink());
}

TEST_F(ResourceShareSheetTest, AChangedPermissionIsSentAndTheGrantsReadAgain)
{
    family.grants[u"list-1"_s] = { grant(u"g1"_s, u"full"_s, u"Olive"_s) };
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list-1"_s);
    // Drops the reading made by open(), so that only later ones are counted.
    family.reads.clear();

    // The permission it already has asks nothing.
    QCoro::waitFor(sheet->updatePermission(u"g1"_s, u"full"_s));
    EXPECT_TRUE(family.updates.isEmpty());
    EXPECT_TRUE(family.reads.isEmpty());

    // The new state is scripted before the call, so the reading that follows the update finds it.
    family.grants[u"list-1"_s] = { grant(u"g1"_s, u"check"_s, u"Olive"_s) };
    QCoro::waitFor(sheet->updatePermission(u"g1"_s, u"check"_s));
    EXPECT_EQ(family.updates, (QList<std::pair<QString, QString>> { { u"g1"_s, u"check"_s } }));
    EXPECT_EQ(family.reads, QStringList { u"shopping_list:list-1"_s });
    EXPECT_EQ(sheet->grants()->rows().first().permissionLabel, texts().familySheetPermCheckItems());
    // No banner: the list shows what the backend holds.
    EXPECT_EQ(snackbar.current(), nullptr);
}

// Each case asks twice about the same grant. The first question is answered no and must send
// nothing; the second is answered yes and sends one revoke.
TEST_F(ResourceShareSheetTest, ARevokeIsAskedFirstAndCalledASuccessOnlyWhenItWasOne)
{
    struct Case
    {
        const char *what;
        bool answer;
        QString banner;
        SnackbarBanner::Kind kind;
    };
    const QList<Case> cases {
        { "revoked", true, texts().shareRevoked(), SnackbarBanner::Kind::Success },
        { "refused", false, texts().errorGenericMessage(), SnackbarBanner::Kind::Error },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        family.grants[u"list-1"_s] = { grant(u"g1"_s, u"full"_s, u"Olive"_s) };
        // Both cases share one fixture, so the revokes and the banner of the case before are
        // cleared first.
        family.revokes.clear();
        family.revokeAnswer = each.answer;
        snackbar.dismissCurrent();
        const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list-1"_s);

        sheet->requestRevoke(u"g1"_s);
        EXPECT_TRUE(sheet->revokeAsked());
        // The question names the person the grant belongs to.
        EXPECT_EQ(sheet->revokeQuestion(), texts().shareRevokeConfirm(u"Olive"_s));
        sheet->answerRevoke(false);
        EXPECT_FALSE(sheet->revokeAsked());
        EXPECT_TRUE(family.revokes.isEmpty());

        family.reads.clear();
        // Only an accepted revoke takes the grant out of the script. After a refusal the new
        // reading still finds it, so hasGrants() is the opposite of the answer.
        if (each.answer) {
            family.grants[u"list-1"_s].clear();
        }
        sheet->requestRevoke(u"g1"_s);
        // Nothing is awaited before the checks, so with this scripted service the revoke and the
        // reading after it must be done when the call returns.
        sheet->answerRevoke(true);
        EXPECT_EQ(family.revokes, QStringList { u"g1"_s });
        // Read again either way.
        EXPECT_EQ(family.reads, QStringList { u"shopping_list:list-1"_s });
        EXPECT_EQ(sheet->hasGrants(), !each.answer);
        EXPECT_EQ(banner(), each.banner);
        EXPECT_EQ(snackbar.current()->kind(), each.kind);
    }
}

// No grants are scripted for this list, so the id matches no row and no question opens. A yes
// without an open question must then do nothing.
TEST_F(ResourceShareSheetTest, AGrantNotListedCannotBeAskedAbout)
{
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list-1"_s);
    sheet->requestRevoke(u"nobody"_s);
    EXPECT_FALSE(sheet->revokeAsked());
    sheet->answerRevoke(true);
    EXPECT_TRUE(family.revokes.isEmpty());
}

// A working link is scripted, so an open sheet would have copied it and shown a banner. After
// viewClosed() the calls still end, but no link is requested and nothing reaches the clipboard or
// the snackbar.
TEST_F(ResourceShareSheetTest, AClosedSheetShowsNothingThatEndsLater)
{
    family.link = family::ShareLinkInfo { .code = u"Abc123"_s, .url = u"https://brindlewick.app/s/Abc123"_s, .resourceId = {}, .expiresAt = {} };
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"cookbook"_s, u"cb-1"_s);
    sheet->viewClosed();
    family.reads.clear();
    QCoro::waitFor(sheet->makeInviteLink());
    QCoro::waitFor(sheet->load());
    EXPECT_TRUE(family.linkRequests.isEmpty());
    EXPECT_FALSE(clipboard.text().has_value());
    EXPECT_EQ(snackbar.current(), nullptr);
}

// Two readings overlap: the first is held back, the second starts later and ends first. When the
// first ends at last, it must not bring back the grant that the second found gone.
TEST_F(ResourceShareSheetTest, AnEarlierReadingThatAnswersLateDoesNotHideALaterOne)
{
    family.grants[u"list-1"_s] = { grant(u"g1"_s, u"full"_s, u"Olive"_s) };
    const std::unique_ptr<ResourceShareSheetModel> sheet = open(u"shopping_list"_s, u"list-1"_s);
    QPromise<void> held;
    held.start();
    // The copy of the future lives in the coroutine's own frame while it waits, so emptying
    // holdRead below does not take away what it waits for.
    family.holdRead = [future = held.future()]() -> QCoro::Task<> { co_await QFuture<void>(future); };
    // Started but not awaited: a QCoro task runs at once up to its first wait, so this reading is
    // under way before the hold is lifted for the next one.
    QCoro::Task<> slow = sheet->load();
    family.holdRead = {};
    // Revoked meanwhile: the reading after it finds no grant.
    family.grants[u"list-1"_s].clear();
    QCoro::waitFor(sheet->load());
    EXPECT_FALSE(sheet->hasGrants());
    // The later reading alone decides the loading state, even though the earlier one is still
    // waiting.
    EXPECT_FALSE(sheet->loading());
    // Lets the held reading go on; the wait below sees it to its end before the grants are checked
    // again.
    held.finish();
    QCoro::waitFor(std::move(slow));
    EXPECT_FALSE(sheet->hasGrants());
}

// Goes through the interface the callers use, family::ResourceShareSheet, and expects one signal
// that carries the model. The two list callbacks are left empty because this test shares a
// cookbook and makes no link.
TEST(FamilyShareSheets, ShowingASheetHandsTheHostAModelThatHasBegunReading)
{
    ScriptedFamily family;
    family.grants[u"cb-9"_s] = { grant(u"g1"_s, u"edit"_s, u"Olive"_s) };
    FakeClipboard clipboard;
    FakeSystemShare share;
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    const Catalogue catalogue;
    FamilyShareSheets sheets({ .family = family,
        .signedIn = [] { return true; },
        .listSnapshot = {},
        .markCollab = {},
        .clipboard = clipboard,
        .share = share,
        .snackbar = snackbar,
        .catalogue = catalogue });
    QSignalSpy requested(&sheets, &FamilyShareSheets::sheetRequested);
    family::ResourceShareSheet &seam = sheets;
    seam.show(u"cb-9"_s, u"Dinners"_s, u"cookbook"_s);
    ASSERT_EQ(requested.count(), 1);
    auto *sheet = requested.first().first().value<ResourceShareSheetModel *>();
    // Stops the test here if the signal carried no model, since the checks below use the pointer.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->resourceId(), u"cb-9"_s);
    EXPECT_EQ(sheet->resourceName(), u"Dinners"_s);
    EXPECT_EQ(sheet->title(), catalogue.texts().shareCookbook());
    // Checked without waiting, so the reading must have begun within show().
    EXPECT_EQ(family.reads, QStringList { u"cookbook:cb-9"_s });
    EXPECT_TRUE(sheet->hasGrants());
}

// ask() opens the prompt and gives a task that stays pending until answer() is called, or until
// another question takes its place.
TEST(LeaveCookbookPrompt, OnlyTheLeaveButtonAnswersYes)
{
    const Catalogue catalogue;
    LeaveCookbookPrompt prompt { catalogue };
    EXPECT_FALSE(prompt.isOpen());

    QSignalSpy opened(&prompt, &LeaveCookbookPrompt::openChanged);
    // The task is kept and awaited only after the answer, because waiting here would block before
    // answer() could be called.
    QCoro::Task<bool> asking = prompt.ask(u"Dinners"_s);
    EXPECT_TRUE(prompt.isOpen());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(prompt.title(), catalogue.texts().cookbookLeave());
    EXPECT_EQ(prompt.confirmLabel(), catalogue.texts().familyLeaveAction());
    EXPECT_EQ(prompt.cancelLabel(), catalogue.texts().actionCancel());
    EXPECT_EQ(
        prompt.message(), u"Leave \"Dinners\"? It goes from this device, and the owner keeps every recipe in it. To get it back, ask for a new invite."_s);
    prompt.answer(true);
    EXPECT_FALSE(prompt.isOpen());
    // The prompt has already closed by now; the task keeps the answer until it is awaited.
    EXPECT_TRUE(QCoro::waitFor(std::move(asking)));

    QCoro::Task<bool> cancelled = prompt.ask(u"Dinners"_s);
    prompt.answer(false);
    EXPECT_FALSE(QCoro::waitFor(std::move(cancelled)));

    // A second question answers the first no.
    QCoro::Task<bool> first = prompt.ask(u"One"_s);
    QCoro::Task<bool> second = prompt.ask(u"Two"_s);
    // The first caller must get its no rather than wait for ever, while the prompt stays open with
    // the second question.
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_TRUE(prompt.isOpen());
    EXPECT_EQ(prompt.message(), catalogue.texts().cookbookLeaveConfirm(u"Two"_s));
    // This yes belongs to the second question alone; the first has already ended with its own
    // answer.
    prompt.answer(true);
    EXPECT_TRUE(QCoro::waitFor(std::move(second)));
}

} // namespace
} // namespace bw
