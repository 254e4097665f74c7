/*
 * Checks a service that keeps which shopping lists and cookbooks are shared, with what permission
 * and by whom, and which recipes still wait to be sent. The tests mark or replace entries, then
 * compare three things: the service's answers, the text in a preferences store held in memory, and
 * two counters, the service's revision and the store's written batches. Counters are read just
 * before the call under test, so that set-up writes do not count. Later tests load a service from
 * stored text, corrupt text included, and build the JSON snapshot of a list from a library file,
 * which needs a database set first.
 */
#include "app/services/collab/collabservice.h"

#include "app/utils/json.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/platform/memorypreferences.h"

#include <QSignalSpy>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::collab {
namespace {

// Runs the event loop until the coroutine is done and hands back its result, so that a test can
// use asynchronous calls in plain sequence.
template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// For a task without a result this overload is preferred to the template, so calls read the same
// either way.
void await(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

// The key must hold text that parses, since the parse result is dereferenced without a check.
Json storedJson(const MemoryPreferences &preferences, QStringView key)
{
    return *parseJson(preferences.string(key.toString()).value_or(QString())).value;
}

// One permission and the rights it must give. No permission means that the list is not marked at
// all, which differs from a permission the service does not know.
struct ListPermissionCase
{
    const char *label;
    std::optional<QString> permission;
    bool canEdit;
    bool canCheck;
};

// An unmarked list is the user's own and gives both rights. Among marked lists "add" and "full"
// let the list be edited, and "read" alone takes the right to tick. A value the service does not
// know, such as "owner", falls between: ticking yes, editing no.
TEST(CollabServiceTest, ListPermissionsGiveEditAndCheckRights)
{
    const ListPermissionCase cases[] = {
        { "no entry", std::nullopt, true, true },
        { "read", u"read"_s, false, false },
        { "check", u"check"_s, false, true },
        { "add", u"add"_s, true, true },
        { "full", u"full"_s, true, true },
        { "unknown value", u"owner"_s, false, true },
    };
    for (const ListPermissionCase &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryPreferences preferences;
        CollabService collab(preferences);
        // The unmarked case has to skip the call, as any call would create an entry.
        if (c.permission) {
            await(collab.markCollab(u"l1"_s, *c.permission));
        }
        EXPECT_EQ(collab.canEdit(u"l1"_s), c.canEdit);
        EXPECT_EQ(collab.canCheck(u"l1"_s), c.canCheck);
        EXPECT_EQ(collab.isCollab(u"l1"_s), c.permission.has_value());
        // The permission comes back as it was given, "owner" too: the fallback applies to the
        // rights, not to the stored value.
        EXPECT_EQ(collab.permissionFor(u"l1"_s), c.permission);
    }
}

// Cookbooks use other words and the opposite default from lists. Without an entry a cookbook is
// not editable through sharing, "edit" grants the right, and "full", which lets a list be edited,
// does not.
TEST(CollabServiceTest, OnlyEditAndAddLetACookbookBeEdited)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        { std::nullopt, false },
        { u"read"_s, false },
        { u"edit"_s, true },
        { u"add"_s, true },
        { u"full"_s, false },
        { u""_s, false },
    };
    for (const auto &[access, editable] : cases) {
        SCOPED_TRACE(access.value_or(u"(none)"_s).toStdString());
        MemoryPreferences preferences;
        CollabService collab(preferences);
        if (access) {
            await(collab.markCollabCookbook(u"cb"_s, *access));
        }
        EXPECT_EQ(collab.canEditCookbook(u"cb"_s), editable);
        // Being shared depends on the entry being there, not on what it allows: "read" makes the
        // cookbook a shared one that cannot be edited.
        EXPECT_EQ(collab.isCollabCookbook(u"cb"_s), access.has_value());
    }
}

// Marking does not compare with what is there: the same permission for the same list still costs
// one write and one bump. Code that waits for a revision change after marking can count on it.
TEST(CollabServiceTest, MarkingAListAgainStillStoresAndBumps)
{
    MemoryPreferences preferences;
    CollabService collab(preferences);
    await(collab.markCollab(u"l2"_s, u"check"_s));
    await(collab.markCollab(u"l1"_s, u"full"_s));
    const int revision = collab.revision();
    const int batches = preferences.storedBatches();

    await(collab.markCollab(u"l2"_s, u"check"_s));

    EXPECT_EQ(collab.revision(), revision + 1);
    EXPECT_EQ(preferences.storedBatches(), batches + 1);
    // Marked again, a list keeps its place.
    EXPECT_EQ(preferences.stringList(listIdsKey.toString()), (QStringList { u"l2"_s, u"l1"_s }));
    // Compared as text because the order of the keys matters: "l2" was marked first and must stay
    // before "l1", which a sorting map would turn round.
    EXPECT_EQ(toJsonText(storedJson(preferences, permissionsKey)), uR"({"l2":"check","l1":"full"})"_s);
}

// The call replaces the whole set, so a cookbook missing from the new shares loses its access and
// its owner. The revision follows the access map alone, while the write happens regardless.
TEST(CollabServiceTest, ReplacingCookbookAccessBumpsOnlyWhenTheAccessChanged)
{
    // The expected access and owners are the exact stored texts, so order and null values are
    // checked along with the content.
    struct Case
    {
        const char *label;
        QList<CookbookShare> shares;
        bool bumps;
        QString access;
        QString owners;
    };
    const QList<CookbookShare> start = {
        { .resourceId = u"cb1"_s, .permission = u"edit"_s, .ownerId = u"u1"_s, .ownerName = u"Ann"_s, .ownerAvatarUrl = std::nullopt },
        { .resourceId = u"cb2"_s, .permission = u"read"_s, .ownerId = u"u2"_s, .ownerName = u"Bo"_s, .ownerAvatarUrl = u"https://a/b.png"_s },
    };
    // An owner without an avatar is stored with an explicit null and not with the key left out.
    const QString startOwners = uR"({"cb1":{"id":"u1","name":"Ann","avatarUrl":null},"cb2":{"id":"u2","name":"Bo","avatarUrl":"https://a/b.png"}})"_s;
    // In the last case three shares become two entries. "cb3" has no permission and is stored as
    // "read", and with no owner given it gets no owner entry. The share without an id is dropped
    // although it names "edit" and an owner. "cb1" stays as it was, and "cb2" goes because no
    // share names it. The entries follow the order of the shares, so "cb3" comes before "cb1".
    const Case cases[] = {
        { "no shares remove every access and owner", {}, true, u"{}"_s, u"{}"_s },
        { "the same shares", start, false, uR"({"cb1":"edit","cb2":"read"})"_s, startOwners },
        { "only an owner's name changed",
            { start[0],
                { .resourceId = u"cb2"_s, .permission = u"read"_s, .ownerId = u"u2"_s, .ownerName = u"Bob"_s, .ownerAvatarUrl = u"https://a/b.png"_s } },
            false,
            uR"({"cb1":"edit","cb2":"read"})"_s,
            uR"({"cb1":{"id":"u1","name":"Ann","avatarUrl":null},"cb2":{"id":"u2","name":"Bob","avatarUrl":"https://a/b.png"}})"_s },
        { "an access changed",
            { start[0], { .resourceId = u"cb2"_s, .permission = u"add"_s, .ownerId = u"u2"_s, .ownerName = u"Bo"_s, .ownerAvatarUrl = u"https://a/b.png"_s } },
            true,
            uR"({"cb1":"edit","cb2":"add"})"_s,
            startOwners },
        { "a share without permission reads, one without owner has none, one without id is skipped",
            { { .resourceId = u"cb3"_s }, { .permission = u"edit"_s, .ownerId = u"u9"_s }, start[0] },
            true,
            uR"({"cb3":"read","cb1":"edit"})"_s,
            uR"({"cb1":{"id":"u1","name":"Ann","avatarUrl":null}})"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryPreferences preferences;
        CollabService collab(preferences);
        await(collab.setCookbookAccess(start));
        // Read after the start shares are in place, so that only the second call is measured.
        const int revision = collab.revision();
        const int batches = preferences.storedBatches();

        await(collab.setCookbookAccess(c.shares));

        EXPECT_EQ(collab.revision(), revision + (c.bumps ? 1 : 0));
        // Both keys are written in every case, in one batch.
        EXPECT_EQ(preferences.storedBatches(), batches + 1);
        EXPECT_EQ(preferences.string(cookbookPermsKey.toString()), c.access);
        EXPECT_EQ(preferences.string(cookbookOwnersKey.toString()), c.owners);
    }
}

// Callers may hold a map or id list across later changes. Here one cookbook is added and then all
// are removed, and the copies taken before still show "cb1" alone.
TEST(CollabServiceTest, AHandedOutMapStaysAsItWasAfterAChange)
{
    MemoryPreferences preferences;
    CollabService collab(preferences);
    await(collab.markCollabCookbook(u"cb1"_s, u"edit"_s, std::nullopt, u"u1"_s, u"Ann"_s));
    const OrderedMap<QString> access = collab.cookbookAccess();
    const QStringList cookbookIds = collab.collabCookbookIds();

    await(collab.markCollabCookbook(u"cb2"_s, u"read"_s));
    await(collab.setCookbookAccess({}));

    EXPECT_EQ(access.keys(), QStringList { u"cb1"_s });
    EXPECT_EQ(cookbookIds, QStringList { u"cb1"_s });
    EXPECT_TRUE(collab.cookbookAccess().isEmpty());
}

// The waiting recipes behave as a set that keeps the order of first marking. Marking "r2", "r1" on
// top of "r1", "r2" changes nothing, and "r3" goes to the end. A write happens when the set really
// differs, and the revision stays put in either case.
TEST(CollabServiceTest, TheEditedRecipesAreStoredOnlyWhenTheyChange)
{
    struct Case
    {
        const char *label;
        bool marking;
        QStringList ids;
        QStringList after;
        bool writes;
    };
    const Case cases[] = {
        { "marking ids all present", true, { u"r2"_s, u"r1"_s }, { u"r1"_s, u"r2"_s }, false },
        { "marking a new id among present ones", true, { u"r1"_s, u"r3"_s }, { u"r1"_s, u"r2"_s, u"r3"_s }, true },
        { "marking nothing", true, {}, { u"r1"_s, u"r2"_s }, false },
        { "unmarking ids not there", false, { u"r9"_s }, { u"r1"_s, u"r2"_s }, false },
        { "unmarking one present", false, { u"r1"_s, u"r9"_s }, { u"r2"_s }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemoryPreferences preferences;
        CollabService collab(preferences);
        await(collab.markRecipeDirty(u"r1"_s));
        await(collab.markRecipeDirty(u"r2"_s));
        const int batches = preferences.storedBatches();
        const int revision = collab.revision();

        // Just the chosen branch is called, so each case runs one of the two operations.
        await(c.marking ? collab.markRecipesDirty(c.ids) : collab.unmarkRecipesDirty(c.ids));

        EXPECT_EQ(collab.dirtyCookbookRecipeIds(), c.after);
        EXPECT_EQ(preferences.storedBatches(), batches + (c.writes ? 1 : 0));
        // Checked in the cases without a write too, where the stored list must still be what the
        // two set-up calls left.
        EXPECT_EQ(preferences.stringList(dirtyRecipesKey.toString()), c.after);
        EXPECT_EQ(collab.revision(), revision);
    }
}

// The call for a single id skips a needless write as the one for several does. The revision is
// still at its starting 0, since neither call touches it.
TEST(CollabServiceTest, MarkingARecipeAlreadyDirtyWritesNothing)
{
    MemoryPreferences preferences;
    CollabService collab(preferences);
    await(collab.markRecipeDirty(u"r1"_s));
    const int batches = preferences.storedBatches();
    await(collab.markRecipeDirty(u"r1"_s));
    EXPECT_EQ(preferences.storedBatches(), batches);
    EXPECT_EQ(collab.revision(), 0);
}

// Each stored key is read on its own, so one corrupt map does not cost the user the others. The
// list ids have their own key: "l1" and "l2" stay shared although their permissions could not be
// read.
TEST(CollabServiceTest, ALoadKeepsAMapWhoseStoredFormIsCorruptAndReadsTheOthers)
{
    // Four ways to be unreadable: no JSON, JSON that is not an object, and an object whose value
    // is a number or null. One wrong value is enough to refuse the map.
    const QString corrupt[] = {
        u"{not json"_s,
        uR"(["l1"])"_s,
        uR"({"l1":3})"_s,
        uR"({"l1":null})"_s,
    };
    for (const QString &stored : corrupt) {
        SCOPED_TRACE(stored.toStdString());
        MemoryPreferences preferences;
        // Written straight into the store, past the service, which would not produce such text
        // itself.
        preferences.setStringList(listIdsKey.toString(), { u"l2"_s, u"l1"_s });
        preferences.setString(permissionsKey.toString(), stored);
        preferences.setString(cookbookPermsKey.toString(), uR"({"cb2":"edit","cb1":"read"})"_s);
        preferences.setString(cookbookOwnersKey.toString(), uR"({"cb2":{"id":"u1","name":null,"avatarUrl":"https://a/b.png"}})"_s);
        preferences.setStringList(dirtyRecipesKey.toString(), { u"r1"_s });
        CollabService collab(preferences);
        QSignalSpy bumps(&collab, &CollabService::revisionChanged);

        await(collab.load());

        EXPECT_TRUE(collab.listPermissions().isEmpty());
        EXPECT_EQ(collab.collabListIds(), (QStringList { u"l2"_s, u"l1"_s }));
        EXPECT_EQ(collab.collabCookbookIds(), (QStringList { u"cb2"_s, u"cb1"_s }));
        EXPECT_TRUE(collab.canEditCookbook(u"cb2"_s));
        // Asserted, because the next line dereferences what is found.
        ASSERT_TRUE(collab.cookbookOwners().find(u"cb2"_s));
        EXPECT_EQ(*collab.cookbookOwners().find(u"cb2"_s), (CookbookOwner { .id = u"u1"_s, .name = std::nullopt, .avatarUrl = u"https://a/b.png"_s }));
        EXPECT_EQ(collab.dirtyCookbookRecipeIds(), QStringList { u"r1"_s });
        // One load gives one signal, however many keys it read.
        EXPECT_EQ(bumps.count(), 1);
    }
}

// The ids run against the alphabet, "zeta" before "alpha" and "cbZ" before "cbA", so a sorted
// container anywhere on the way would fail the test. The inner scope destroys the first service,
// which leaves the preferences as the second one's sole source.
TEST(CollabServiceTest, WhatIsStoredLoadsBackInItsOrder)
{
    MemoryPreferences preferences;
    {
        CollabService collab(preferences);
        await(collab.markCollab(u"zeta"_s, u"read"_s));
        await(collab.markCollab(u"alpha"_s, u"full"_s));
        await(collab.markCollabCookbook(u"cbZ"_s, u"add"_s, u"https://a/c.png"_s, u"u1"_s, u"Ann"_s));
        await(collab.markCollabCookbook(u"cbA"_s, u"read"_s));
    }
    CollabService collab(preferences);
    await(collab.load());
    EXPECT_EQ(collab.collabListIds(), (QStringList { u"zeta"_s, u"alpha"_s }));
    EXPECT_EQ(collab.listPermissions().keys(), (QStringList { u"zeta"_s, u"alpha"_s }));
    // This shows that the permission itself was loaded: a list without one could be ticked.
    EXPECT_FALSE(collab.canCheck(u"zeta"_s));
    EXPECT_EQ(collab.collabCookbookIds(), (QStringList { u"cbZ"_s, u"cbA"_s }));
    EXPECT_EQ(collab.cookbookOwners().find(u"cbZ"_s)->name, u"Ann"_s);
    EXPECT_FALSE(collab.cookbookOwners().contains(u"cbA"_s));
}

// Adds a service on top of the library file, with two lists, one with a colour and one without.
class CollabSnapshotTest : public test::LibraryFileTest
{
protected:
    // Declared before the service, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    MemoryPreferences preferences;
    CollabService collab { preferences };

    void SetUp() override
    {
        collab.setDatabase(database);
        execute(u"INSERT INTO shopping_lists (id, name, color) VALUES ('weekly', 'Weekly', '#ff8800'), ('party', 'Party', NULL)"_s);
    }

    // A trashed item is still a row of the table and differs just by having its deletion time set.
    void addItem(const QString &id, const QString &listId, int sortOrder, bool trashed)
    {
        execute(u"INSERT INTO shopping_list_items (id, list_id, name, sort_order, deleted_at) VALUES (?, ?, ?, ?, ?)"_s,
            { id, listId, QString(u"Item "_s + id), sortOrder, trashed ? SqlValue(clock.nowMillis()) : SqlValue() });
    }
};

// The items come as they were inserted, "i2" with sort order 5 before "i1" with 1, and the sort
// order travels as a field for the reader to apply. "i3" is in the trash and "p1" belongs to the
// other list, so neither appears.
TEST_F(CollabSnapshotTest, CarriesTheItemsNotInTheTrashInTableOrder)
{
    addItem(u"i2"_s, u"weekly"_s, 5, false);
    addItem(u"i1"_s, u"weekly"_s, 1, false);
    addItem(u"i3"_s, u"weekly"_s, 0, true);
    addItem(u"p1"_s, u"party"_s, 0, false);
    execute(u"UPDATE shopping_list_items SET quantity = '2', unit = 'kg', note = 'ripe', is_checked = 1 WHERE id = 'i1'"_s);

    const std::optional<Json> snapshot = await(collab.buildListSnapshot(u"weekly"_s));

    ASSERT_TRUE(snapshot);
    EXPECT_EQ(toJsonText(*snapshot),
        uR"({"name":"Weekly","color":"#ff8800","items":[)"
        uR"({"id":"i2","name":"Item i2","quantity":null,"unit":null,"isChecked":false,"note":null,"sortOrder":5},)"
        uR"({"id":"i1","name":"Item i1","quantity":"2","unit":"kg","isChecked":true,"note":"ripe","sortOrder":1}]})"_s);
}

// The two outcomes must stay apart: a list with nothing left to show still gives a snapshot with
// an empty array, while an unknown id gives none.
TEST_F(CollabSnapshotTest, AListWithEveryItemTrashedHasNoItemsAndAMissingListNoSnapshot)
{
    addItem(u"p1"_s, u"party"_s, 0, true);

    const std::optional<Json> party = await(collab.buildListSnapshot(u"party"_s));
    ASSERT_TRUE(party);
    EXPECT_EQ(toJsonText(*party), uR"({"name":"Party","color":null,"items":[]})"_s);
    EXPECT_FALSE(await(collab.buildListSnapshot(u"gone"_s)));
}

// The service is usable before a library is set. Asking for a snapshot then gives none instead of
// failing.
TEST(CollabServiceTest, WithoutALibraryThereIsNoSnapshot)
{
    MemoryPreferences preferences;
    CollabService collab(preferences);
    EXPECT_FALSE(QCoro::waitFor(collab.buildListSnapshot(u"list_default"_s)));
}

} // namespace
} // namespace bw::collab
