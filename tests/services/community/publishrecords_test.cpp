/*
 * Checks how PublishRecords turns publish keys, content snapshots, sources and uploaded photos
 * into JSON text in a preferences store and reads them back. Most tests share a fixture with an
 * in-memory store, a log capture and a predictable key source. They call the records, then compare
 * the answer, the stored text and the log lines, so exact JSON spelling and log wording are part
 * of what is fixed here. Broken values are written straight into the store, past the records, and
 * refused writes are switched on in it. One test uses a file-backed store to carry a key from one
 * records object to the next.
 */
#include "app/services/community/publish/publishrecords.h"

#include "app/platform/filepreferences.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/memorypreferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Publish keys the tests can tell apart: 00000000-0000-4000-8000-00000000000<n>.
UuidSource numberedPublishKeys()
{
    // The counter lives inside the returned lambda, so each source starts at 1 and rises with each
    // key taken. A test can therefore tell from a key's number how many were made before it. The
    // first one ends in 000000000001.
    return [n = 0]() mutable { return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(++n, 12, 10, QChar(u'0'))); };
}

// Gives the expected text of the n-th key from the source above, so both must pad alike. It has no
// braces, which also fixes that keys are handed out and stored without the braces
// QUuid::toString() adds by default.
QString numberedKey(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

// A missing value and text that does not parse both come back as null JSON. Comparing that with an
// expected object fails the test instead of crashing it.
Json storedJson(const Preferences &preferences, const QString &key)
{
    const std::optional<QString> text = preferences.string(key);
    if (!text) {
        return Json();
    }
    return parseJson(QStringView(*text)).value.value_or(Json());
}

class PublishRecordsTest : public ::testing::Test
{
protected:
    // A missing value reads as an empty string here, so tests that care about absence ask
    // contains() instead.
    QString stored(const char *key) const
    {
        return preferences.string(QString::fromLatin1(key)).value_or(QString());
    }

    test::DiagnosticCapture log;
    MemoryPreferences preferences;
    // Must stay below preferences, because members are built in the order they are declared and
    // this one is handed the store. The fixture is new for each test, so key numbers start at 1
    // again.
    PublishRecords records { preferences, numberedPublishKeys() };
};

// The rows run in order against the same records, and each depends on what the rows before it left
// behind.
TEST_F(PublishRecordsTest, APublishKeyRemembersTheContentOfItsFirstAttempt)
{
    const struct
    {
        const char *why;
        QString sendHash;
        // The flag is true as long as the key has been asked for with one content only. After h1,
        // h1, h2 it turns false, and going back to h1 does not restore it, since the server may
        // have seen either content under that key.
        PublishKey answer;
        // Holds the hash of the one content seen so far, or * once a second one came. The *
        // matches no later hash, which is what keeps the flag false.
        QString storedSent;
    } attempts[] = {
        { "the first attempt makes the key", u"h1"_s, { numberedKey(1), true }, u"h1"_s },
        { "the same content again", u"h1"_s, { numberedKey(1), true }, u"h1"_s },
        { "other content", u"h2"_s, { numberedKey(1), false }, u"*"_s },
        { "the first content once more", u"h1"_s, { numberedKey(1), false }, u"*"_s },
    };
    for (const auto &attempt : attempts) {
        EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, attempt.sendHash), attempt.answer) << attempt.why;
        EXPECT_EQ(storedJson(preferences, u"communityPublishKeys"_s), Json({ { "cookbook:cb", numberedKey(1).toStdString() } })) << attempt.why;
        EXPECT_EQ(storedJson(preferences, u"communityPublishKeySent"_s), Json({ { "cookbook:cb", attempt.storedSent.toStdString() } })) << attempt.why;
    }
    // Another source has its own key. It is number 2 because the four attempts above took just one
    // from the key source.
    EXPECT_EQ(records.publishKeyForContent(u"recipe:r1"_s, u"h1"_s), (PublishKey { numberedKey(2), true }));

    // Clearing must drop the entry from both maps and leave recipe:r1 in each. A hash left behind
    // would be judged against the next key.
    records.clearPublishKey(u"cookbook:cb"_s);
    EXPECT_EQ(storedJson(preferences, u"communityPublishKeys"_s), Json({ { "recipe:r1", numberedKey(2).toStdString() } }));
    EXPECT_EQ(storedJson(preferences, u"communityPublishKeySent"_s), Json({ { "recipe:r1", "h1" } }));
    // After clearing, h1 counts as a first attempt again: a new key, number 3, with the flag true.
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s), (PublishKey { numberedKey(3), true }));
    EXPECT_TRUE(log.linesOf(u"Community").isEmpty());
}

TEST_F(PublishRecordsTest, ClearingWithoutAnyKeyStoredWritesNothing)
{
    records.clearPublishKey(u"cookbook:cb"_s);

    // Not even an empty map may appear in the store, and no batch may be counted.
    EXPECT_TRUE(preferences.keys().isEmpty());
    EXPECT_EQ(preferences.storedBatches(), 0);
}

TEST_F(PublishRecordsTest, AKeyTheStoreCouldNotKeepIsStillUsedAgain)
{
    // With each write refused, the records can answer only from what they hold in memory.
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);

    const PublishKey first = records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s);
    EXPECT_EQ(first, (PublishKey { numberedKey(1), true }));
    EXPECT_FALSE(preferences.contains(u"communityPublishKeys"_s));
    EXPECT_EQ(log.linesOf(u"Community"), QStringList { u"[Community] publishKeyForContent: The test made this write fail"_s });

    // A retry after an answer that was lost sends the same key, so the server answers it as a replay.
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s), first);
    // The memory copy follows the same rule as the stored one: h2 turns the flag false, and h1 on
    // the next line cannot turn it back.
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h2"_s), (PublishKey { numberedKey(1), false }));
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s), (PublishKey { numberedKey(1), false }));
    EXPECT_EQ(records.publishKeyForContent(u"recipe:r1"_s, u"h1"_s).key, numberedKey(2));

    // Once the store works again the held key is stored too.
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::None);
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s), (PublishKey { numberedKey(1), false }));
    EXPECT_EQ(storedJson(preferences, u"communityPublishKeys"_s), Json({ { "cookbook:cb", numberedKey(1).toStdString() } }));
    // The * shows that the mark for differing contents was carried over from memory, not worked
    // out anew from the h1 just passed in.
    EXPECT_EQ(storedJson(preferences, u"communityPublishKeySent"_s), Json({ { "cookbook:cb", "*" } }));

    records.clearPublishKey(u"cookbook:cb"_s);
    // Clearing has to forget the copy in memory too, or key 1 would return. Number 2 went to
    // recipe:r1, so the next is 3.
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s).key, numberedKey(3));
}

TEST_F(PublishRecordsTest, AKeyOutlivesTheProgram)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(u"preferences.json"_s);
    {
        // The inner scope ends the first store and its records before the file is opened again.
        // The store is declared first so that it outlives the records using it.
        FilePreferences store(file);
        PublishRecords first(store, numberedPublishKeys());
        EXPECT_EQ(first.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s).key, numberedKey(1));
        // The flush must succeed here, since the second store can read only what has reached the
        // file.
        EXPECT_TRUE(store.flush());
    }
    FilePreferences reopened(file);
    // This source fails the test as soon as it is asked for a key. It still returns a valid one,
    // so the test runs on to its last check.
    PublishRecords second(reopened, [] {
        ADD_FAILURE() << "a second key was made";
        return QUuid::createUuid();
    });
    // The true flag proves that the hash of the first attempt was read from the file along with
    // the key.
    EXPECT_EQ(second.publishKeyForContent(u"cookbook:cb"_s, u"h1"_s), (PublishKey { numberedKey(1), true }));
}

TEST_F(PublishRecordsTest, SnapshotsAreWrittenCompactlyAndReadLeniently)
{
    const PublishSnapshot full {
        .contentHash = u"abc"_s,
        .sourceName = u"Soups"_s,
        .includePhotos = false,
        .includeNotes = true,
        .offeredSubRecipeIds = { u"s1"_s, u"s2"_s },
        .includedSubRecipeIds = { u"s1"_s },
        .savedAt = 1772355600123,
    };
    // Comparing text rather than parsed JSON fixes the short names and their order as well as the
    // values.
    EXPECT_EQ(toJsonText(full.toJson()), uR"({"h":"abc","n":"Soups","img":false,"nt":true,"o":["s1","s2"],"x":["s1"],"t":1772355600123})"_s);
    EXPECT_EQ(PublishSnapshot::fromJson(full.toJson()), full);
    // With only a hash set, the name, the notes flag and both lists are left out, while img and t
    // are written even at their defaults.
    EXPECT_EQ(toJsonText(PublishSnapshot { .contentHash = u"abc"_s }.toJson()), uR"({"h":"abc","img":true,"t":0})"_s);

    const struct
    {
        const char *why;
        const char *json;
        // Holds std::nullopt where the JSON is no snapshot at all. In the lenient rows, 12.9
        // becomes 12, the list ["s1",2,null,"s2"] keeps s1 and s2, and a plain text in place of a
        // list reads as an empty list.
        std::optional<PublishSnapshot> read;
    } readable[] = {
        { "without \"img\" photos were included", R"({"h":"a"})", PublishSnapshot { .contentHash = u"a"_s } },
        { "\"nt\" counts only when exactly true", R"({"h":"a","nt":1})", PublishSnapshot { .contentHash = u"a"_s } },
        { "lists keep their texts",
            R"({"h":"a","o":["s1",2,null,"s2"],"x":"s1"})",
            PublishSnapshot { .contentHash = u"a"_s, .offeredSubRecipeIds = { u"s1"_s, u"s2"_s } } },
        { "a time is cut to whole milliseconds", R"({"h":"a","t":12.9})", PublishSnapshot { .contentHash = u"a"_s, .savedAt = 12 } },
        { "an empty hash is no snapshot", R"({"h":""})", std::nullopt },
        { "a hash that is no text", R"({"h":1})", std::nullopt },
        { "not an object", R"(["h"])", std::nullopt },
    };
    for (const auto &row : readable) {
        EXPECT_EQ(PublishSnapshot::fromJson(Json::parse(row.json)), row.read) << row.why;
    }
    // A false nt reads the same as a missing one, so it disappears when the snapshot is written
    // again.
    const PublishSnapshot withoutNotes = *PublishSnapshot::fromJson(Json::parse(R"({"h":"a","nt":false,"t":5})"));
    EXPECT_FALSE(withoutNotes.includeNotes);
    EXPECT_EQ(toJsonText(withoutNotes.toJson()), uR"({"h":"a","img":true,"t":5})"_s);

    // Leniency ends at n, img and t: a value of the wrong kind there throws instead of falling
    // back to a default.
    for (const char *wrong : { R"({"h":"a","n":3})", R"({"h":"a","img":"yes"})", R"({"h":"a","t":"now"})" }) {
        EXPECT_THROW((void)PublishSnapshot::fromJson(Json::parse(wrong)), CommunityReadError) << wrong;
    }
}

TEST_F(PublishRecordsTest, SnapshotsAreKeptPerPublication)
{
    const PublishSnapshot first { .contentHash = u"h1"_s, .savedAt = 1 };
    const PublishSnapshot second { .contentHash = u"outdated:h2"_s, .sourceName = u"Soups"_s, .savedAt = 2 };
    records.saveSnapshot(u"p1"_s, first);
    records.saveSnapshot(u"p2"_s, second);
    // An empty publication id is ignored. The stored text below has entries for p1 and p2 only.
    records.saveSnapshot(QString(), first);

    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), first);
    EXPECT_EQ(records.lookupSnapshot(u"p2"_s), second);
    EXPECT_EQ(records.lookupSnapshot(u"p3"_s), std::nullopt);
    EXPECT_EQ(stored(PublishRecords::snapshotsKey), uR"({"p1":{"h":"h1","img":true,"t":1},"p2":{"h":"outdated:h2","n":"Soups","img":true,"t":2}})"_s);

    records.removeSnapshot(u"p1"_s);
    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), std::nullopt);
    EXPECT_EQ(records.lookupSnapshot(u"p2"_s), second);
    // The count is taken after the real removal, so the check shows that removing an absent entry
    // writes nothing.
    const int batches = preferences.storedBatches();
    records.removeSnapshot(u"p1"_s);
    EXPECT_EQ(preferences.storedBatches(), batches);
    EXPECT_TRUE(log.linesOf(u"Community").isEmpty());
}

TEST_F(PublishRecordsTest, ASnapshotOfTheWrongKindCountsAsNone)
{
    preferences.setString(u"communityPublishSnapshots"_s, uR"({"p1":{"h":"a","img":"yes"},"p2":{"h":"b"}})"_s);

    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), std::nullopt);
    // The log line names the operation, the publication and the field, and the error stops at that
    // entry: p2 in the same map is still readable.
    EXPECT_EQ(log.linesOf(u"Community"), QStringList { u"[Community] PublishSnapshot.lookup: p1: img: expected a boolean, found string"_s });
    EXPECT_EQ(records.lookupSnapshot(u"p2"_s), PublishSnapshot { .contentHash = u"b"_s });
}

TEST_F(PublishRecordsTest, ADamagedValueIsSetAsideAndTheMapStartsAfresh)
{
    preferences.setString(u"communityPublishSnapshots"_s, u"{not json"_s);

    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), std::nullopt);
    ASSERT_EQ(log.linesOf(u"Community").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Community").first().startsWith(u"[Community] PublishSnapshot.lookup: communityPublishSnapshots is no JSON: "_s));
    // A lookup leaves the damaged text where it is. Only the next save moves it aside.
    EXPECT_EQ(stored(PublishRecords::snapshotsKey), u"{not json"_s);

    log.clear();
    records.saveSnapshot(u"p2"_s, { .contentHash = u"h2"_s });
    // The old text is kept under a second name and the new map starts with p2 alone.
    EXPECT_EQ(preferences.string(u"communityPublishSnapshots.damaged"_s), u"{not json"_s);
    EXPECT_EQ(stored(PublishRecords::snapshotsKey), uR"({"p2":{"h":"h2","img":true,"t":0}})"_s);
    ASSERT_EQ(log.linesOf(u"Community").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Community").first().contains(u"kept under communityPublishSnapshots.damaged"_s));

    // A later damage does not replace the first one kept.
    preferences.setBoolean(u"communityPublishSnapshots"_s, true);
    records.saveSnapshot(u"p3"_s, { .contentHash = u"h3"_s });
    EXPECT_EQ(preferences.string(u"communityPublishSnapshots.damaged"_s), u"{not json"_s);
    EXPECT_EQ(records.lookupSnapshot(u"p3"_s), PublishSnapshot { .contentHash = u"h3"_s });

    // The other maps mend the same way.
    preferences.setString(u"communityPublishSources"_s, u"[]"_s);
    // Both values are valid JSON but not objects, and that is enough to count as damaged.
    preferences.setString(u"communityPublishKeys"_s, u"7"_s);
    records.recordPublishSource(u"p1"_s, u"cookbook"_s, u"cb"_s);
    EXPECT_EQ(records.lookupPublishSource(u"p1"_s), (PublishSource { u"cookbook"_s, u"cb"_s }));
    EXPECT_EQ(preferences.string(u"communityPublishSources.damaged"_s), u"[]"_s);
    EXPECT_EQ(records.publishKeyForContent(u"cookbook:cb"_s, u"h"_s), (PublishKey { numberedKey(1), true }));
    EXPECT_EQ(preferences.string(u"communityPublishKeys.damaged"_s), u"7"_s);
}

TEST_F(PublishRecordsTest, SourcesNameWhatAPublicationWasMadeFrom)
{
    records.recordPublishSource(u"p1"_s, u"cookbook"_s, u"cb1"_s);
    records.recordPublishSource(u"p2"_s, u"recipe"_s, u"r1"_s);
    records.recordPublishSource(u"p3"_s, u"cookbook"_s, u"cb2"_s);
    records.recordPublishSource(u"p4"_s, u"cookbook"_s, u"cb1"_s);
    records.recordPublishSource(u"p5"_s, u"cookbook"_s, QString());
    records.recordPublishSource(QString(), u"cookbook"_s, u"cb9"_s);

    EXPECT_EQ(records.lookupPublishSource(u"p2"_s), (PublishSource { u"recipe"_s, u"r1"_s }));
    EXPECT_EQ(records.lookupPublishSource(u"p5"_s), std::nullopt);
    EXPECT_FALSE(storedJson(preferences, u"communityPublishSources"_s).contains("p5"));
    // Each cookbook is listed once though p1 and p4 both came from cb1, and the recipe source is
    // left out.
    EXPECT_EQ(records.publishSourceCookbookIds(), (QStringList { u"cb1"_s, u"cb2"_s }));

    // Three entries that cannot be used: an empty source id, a kind that is a number, and a text
    // where an object belongs. Each reads as no source.
    preferences.setString(u"communityPublishSources"_s, uR"({"e":{"kind":"cookbook","sourceId":""},"k":{"kind":1,"sourceId":"x"},"s":"cookbook"})"_s);
    for (const QString &id : { u"e"_s, u"k"_s, u"s"_s }) {
        EXPECT_EQ(records.lookupPublishSource(id), std::nullopt) << id.toStdString();
    }
}

TEST_F(PublishRecordsTest, RemovingASourceForgetsEverythingOfThePublication)
{
    records.recordPublishSource(u"p1"_s, u"cookbook"_s, u"cb1"_s);
    records.recordPublishSource(u"p2"_s, u"cookbook"_s, u"cb2"_s);
    records.saveSnapshot(u"p1"_s, { .contentHash = u"h1"_s });
    records.savePublishedPhotos(u"p1"_s, { { u"u|a.jpg|3|4"_s, { 3, u"u/a.jpg"_s } } });

    records.removePublishSource(u"p1"_s);

    EXPECT_EQ(records.lookupPublishSource(u"p1"_s), std::nullopt);
    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), std::nullopt);
    EXPECT_TRUE(records.loadPublishedPhotos(u"p1"_s).isEmpty());
    // The photos have a preference of their own, so it must be gone, not merely emptied.
    EXPECT_FALSE(preferences.contains(u"communityPublishedPhotos:p1"_s));
    EXPECT_EQ(records.lookupPublishSource(u"p2"_s), (PublishSource { u"cookbook"_s, u"cb2"_s }));

    // Without a source the snapshot and the photos still go.
    records.saveSnapshot(u"p9"_s, { .contentHash = u"h9"_s });
    records.removePublishSource(u"p9"_s);
    EXPECT_EQ(records.lookupSnapshot(u"p9"_s), std::nullopt);
}

TEST_F(PublishRecordsTest, PublishedPhotosAreOneValuePerPublication)
{
    const PhotoRecords photos { { u"u|/b.jpg|20|2"_s, { 20, u"u/b.jpg"_s } }, { u"u|/a.jpg|10|1"_s, { 10, u"u/a.jpg"_s } } };
    records.savePublishedPhotos(u"p1"_s, photos);

    // The photos were listed with b first, yet the stored text has a first, so the text does not
    // depend on the order they were given in.
    EXPECT_EQ(preferences.string(u"communityPublishedPhotos:p1"_s), uR"({"u|/a.jpg|10|1":{"p":"u/a.jpg","b":10},"u|/b.jpg|20|2":{"p":"u/b.jpg","b":20}})"_s);
    EXPECT_EQ(records.loadPublishedPhotos(u"p1"_s), photos);
    EXPECT_TRUE(records.loadPublishedPhotos(u"p2"_s).isEmpty());

    // Saving an empty set removes the value instead of storing an empty object.
    records.savePublishedPhotos(u"p1"_s, {});
    EXPECT_FALSE(preferences.contains(u"communityPublishedPhotos:p1"_s));

    // Traced through: k1 has 12.7 bytes and reads as 12, k2 has an empty path, k3 is no object, k4
    // has no size and reads as 0, and k5 has a text for its size. The read stops there, so k6 is
    // lost though it is well formed, while k1 and k4 are kept.
    preferences.setString(u"communityPublishedPhotos:p3"_s,
        uR"({"k1":{"p":"u/1.jpg","b":12.7},"k2":{"p":""},"k3":"u/3.jpg","k4":{"p":"u/4.jpg"},"k5":{"p":"u/5.jpg","b":"big"},"k6":{"p":"u/6.jpg","b":6}})"_s);
    // Entries without a server path are passed over; the first size that is no number ends the read.
    EXPECT_EQ(records.loadPublishedPhotos(u"p3"_s), (PhotoRecords { { u"k1"_s, { 12, u"u/1.jpg"_s } }, { u"k4"_s, { 0, u"u/4.jpg"_s } } }));
    EXPECT_EQ(log.linesOf(u"Community"), QStringList { u"[Community] PublishedPhotos.load: k5: b: expected a number, found string"_s });

    records.removePublishedPhotos(u"p3"_s);
    EXPECT_FALSE(preferences.contains(u"communityPublishedPhotos:p3"_s));
}

TEST_F(PublishRecordsTest, AWriteTheStoreRefusesIsLogged)
{
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);

    records.saveSnapshot(u"p1"_s, { .contentHash = u"h1"_s });

    // Unlike a publish key, a snapshot is not held in memory when its write fails, so the lookup
    // finds nothing.
    EXPECT_EQ(records.lookupSnapshot(u"p1"_s), std::nullopt);
    EXPECT_EQ(log.linesOf(u"Community"), QStringList { u"[Community] PublishSnapshot.save: The test made this write fail"_s });
}

} // namespace
} // namespace bw::community
