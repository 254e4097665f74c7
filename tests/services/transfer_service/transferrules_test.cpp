/*
 * Checks the rules of a library transfer that take plain values and return an answer, with no
 * database or backend set up. Many tests run a table of cases through one function and print the
 * case's name or value on failure. One group reads what arrives as JSON: times, whole numbers, ids
 * and photo paths. The other settles what becomes of an arriving recipe: its id beside those in
 * use, the ids of its child rows, and whether it replaces the local one.
 */
#include "app/services/transfer_service/transferrules.h"

#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::transfer {
namespace {

QDateTime utc(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
}

TEST(TransferRulesTest, TimesAreIsoTextOrWholeEpochMillisecondsAndNothingElse)
{
    struct Case
    {
        const char *name;
        Json value;
        std::optional<qint64> millis;
    };
    // Fractions finer than a millisecond are cut: .250123 s gives 250 ms. An offset is applied, so
    // 09:00 at +01:00 equals 08:00 UTC. A number counts only as an integer; half a millisecond
    // already yields no time.
    const Case cases[] = {
        { "UTC text", "2025-03-01T08:00:00.250Z", 1740816000250 },
        { "UTC text with microseconds", "2025-03-01T08:00:00.250123Z", 1740816000250 },
        { "UTC text without a fraction", "2025-03-01T08:00:00Z", 1740816000000 },
        { "text with an offset", "2025-03-01T09:00:00+01:00", 1740816000000 },
        { "epoch milliseconds", 1767225600000, 1767225600000 },
        { "an unreadable text", "yesterday", std::nullopt },
        { "a real", 1767225600000.5, std::nullopt },
        { "null", nullptr, std::nullopt },
        { "a flag", true, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> time = parseDate(c.value);
        EXPECT_EQ(time ? std::optional(time->toMSecsSinceEpoch()) : std::nullopt, c.millis) << c.name;
    }
}

TEST(TransferRulesTest, IntegerPartsTruncateTowardZeroAndOnlyNumbersHaveOne)
{
    // Truncation differs from rounding down for negatives: -3.7 gives -3, not -4. 1e300 lies far
    // outside qint64 and must yield nothing, because converting it would be undefined.
    const std::pair<Json, std::optional<qint64>> cases[] = {
        { 3, 3 },
        { 3.7, 3 },
        { -3.7, -3 },
        { "3", std::nullopt },
        { nullptr, std::nullopt },
        { 1e300, std::nullopt },
    };
    for (const auto &[value, expected] : cases) {
        EXPECT_EQ(truncatedInteger(value), expected) << value.dump();
    }
}

TEST(TransferRulesTest, PlainIdsCannotLeaveAFolderAndStorableRecipesHaveOnlyPlainIds)
{
    for (const Json &plain : { Json("r1"), Json("a.b"), Json("list_default~u1") }) {
        EXPECT_TRUE(isPlainId(plain)) << plain.dump();
    }
    // A single dot is fine, as in "a.b" above, but two in a row are refused, as are both kinds of
    // slash, the empty text and values that are no text.
    for (const Json &unsafe : { Json("a/b"), Json("a\\b"), Json("..x"), Json(""), Json(7), Json() }) {
        EXPECT_FALSE(isPlainId(unsafe)) << unsafe.dump();
    }

    const Json good = { { "id", "r1" },
        { "cookbookId", "starter" },
        { "title", "Soup" },
        { "ingredients", Json::array({ Json { { "id", "i1" } }, Json { { "id", 5 } }, Json("not an object") }) } };
    // The recipe has no "steps" key at all, so a missing child array is no ground for refusal
    // either.
    EXPECT_TRUE(canBeStored(good)) << "elements without a text id are judged when written";
    struct Case
    {
        const char *name;
        const char *key;
        Json value;
    };
    const Case refused[] = {
        { "title no text", "title", nullptr },
        { "id with a slash", "id", "r/1" },
        { "cookbook id with dots", "cookbookId", "../x" },
        { "ingredient id with a backslash", "ingredients", Json::array({ Json { { "id", "a\\b" } } }) },
        { "step id with dots", "steps", Json::array({ Json { { "id", ".." } } }) },
    };
    for (const Case &c : refused) {
        // A fresh copy of the good recipe for each case leaves exactly one bad field, so a refusal
        // can have no other cause.
        Json entry = good;
        entry[c.key] = c.value;
        EXPECT_FALSE(canBeStored(entry)) << c.name;
    }
}

TEST(TransferRulesTest, BaseIdsLoseEveryTransferEndingButKeepSomethingInFront)
{
    // Endings come off one after the other: "recipe_17_transferred_3_transferred" loses
    // "_transferred", then "_transferred_3", and stops at "_17", which is a plain number. The
    // ending must reach the last character, so a trailing line feed keeps the id whole.
    const std::pair<QString, QString> cases[] = {
        { u"recipe_17_transferred_3_transferred"_s, u"recipe_17"_s },
        { u"a_transferred_transferred"_s, u"a"_s },
        { u"r1_transferred_12"_s, u"r1"_s },
        { u"a_transferred_x"_s, u"a_transferred_x"_s },
        { u"a_7"_s, u"a_7"_s },
        { u"_transferred"_s, u"_transferred"_s },
        { u"r1_transferred\n"_s, u"r1_transferred\n"_s },
    };
    for (const auto &[id, base] : cases) {
        EXPECT_EQ(originalId(id), base) << id.toStdString();
    }
}

TEST(TransferRulesTest, AnAddedRecipeTakesTheFirstFreeIdBesideTheTakenOnes)
{
    struct Case
    {
        QString id;
        QSet<QString> local;
        QSet<QString> claimed;
        QString placed;
    };
    // The id itself is tried first, then "_transferred", then numbers from 2, and an id in either
    // set counts as taken. For "r1_transferred_5" the ending is removed before the search, so the
    // result is "r1_transferred" and not a second ending on top.
    const Case cases[] = {
        { u"r1"_s, {}, {}, u"r1"_s },
        { u"r1"_s, { u"r1"_s }, {}, u"r1_transferred"_s },
        { u"r1"_s, { u"r1"_s, u"r1_transferred"_s }, {}, u"r1_transferred_2"_s },
        { u"r1"_s, { u"r1"_s, u"r1_transferred"_s }, { u"r1_transferred_2"_s }, u"r1_transferred_3"_s },
        { u"r1_transferred_5"_s, { u"r1_transferred_5"_s }, {}, u"r1_transferred"_s },
        { u"r1"_s, {}, { u"r1"_s }, u"r1_transferred"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(placeBeside(c.id, c.local, c.claimed), c.placed) << c.placed.toStdString();
    }
}

TEST(TransferRulesTest, ChildRowsOfARecipeWrittenUnderAnotherIdAreRenamedAfterIt)
{
    EXPECT_EQ(childRowId(u"r1_step_0"_s, u"r1"_s, u"r1"_s), u"r1_step_0"_s);
    EXPECT_EQ(childRowId(u"r1_step_0"_s, u"r1"_s, u"r1_transferred"_s), u"r1_transferred_step_0"_s);
    EXPECT_EQ(childRowId(u"abc"_s, u"r1"_s, u"r1_transferred"_s), u"r1_transferred_abc"_s);
    // "r10_x" begins with "r1" but not with "r1_", so it is no child name of r1 and gets the new
    // recipe id in front of its whole text.
    EXPECT_EQ(childRowId(u"r10_x"_s, u"r1"_s, u"r1_transferred"_s), u"r1_transferred_r10_x"_s);
}

TEST(TransferRulesTest, CloudPhotoPathsAreTwoSafeSegments)
{
    for (const char *path : { "user1/photo.jpg", "a-b_c/x.y.z", "A/b" }) {
        EXPECT_EQ(cloudPhotoPath(Json(path)), std::optional(QString::fromUtf8(path))) << path;
    }
    // Refused are a third segment, an empty one, a space, a line feed and two dots in a row, even
    // inside a name.
    for (const Json &other : { Json("a/../b"), Json("a/b/c"), Json("a b/c"), Json("a/b\n"), Json("/b"), Json("a/"), Json("a..b/c"), Json(1), Json() }) {
        EXPECT_EQ(cloudPhotoPath(other), std::nullopt) << other.dump();
    }
}

TEST(TransferRulesTest, ARowIsUntouchedUpToFiveSecondsAfterItsCreation)
{
    const qint64 made = 1740816000000;
    struct Case
    {
        const char *name;
        Stamps stamps;
        bool untouched;
    };
    // The tolerance works in both directions and includes its limit: 5000 ms still counts as
    // untouched, 5001 ms does not.
    const Case cases[] = {
        { "never changed", { utc(made), std::nullopt }, true },
        { "changed, creation unknown", { std::nullopt, utc(made) }, false },
        { "5 s after", { utc(made), utc(made + 5000) }, true },
        { "5 s before", { utc(made), utc(made - 5000) }, true },
        { "5.001 s after", { utc(made), utc(made + 5001) }, false },
        { "6 s after", { utc(made), utc(made + 6000) }, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.stamps.untouched(), c.untouched) << c.name;
    }
}

TEST(TransferRulesTest, TheSideChangedLastWinsAndADefaultNeverReplacesWork)
{
    const qint64 t = 1740816000000;
    const Stamps untouchedEarly { utc(t), std::nullopt };
    const Stamps untouchedLate { utc(t + 60000), std::nullopt };
    const Stamps unknownMade { std::nullopt, std::nullopt };
    // 100 s and 200 s after creation are well past the five-second tolerance, so both count as
    // real changes.
    const Stamps changedEarly { utc(t), utc(t + 100000) };
    const Stamps changedLate { utc(t), utc(t + 200000) };
    struct Case
    {
        const char *name;
        Stamps local;
        Stamps incoming;
        bool localIsSeed;
        bool incomingIsSeed;
        bool takesOver;
    };
    // The incoming default is judged first: with both flags set the answer is still no. Ties and
    // unknown creation times leave the local side in place, so an arriving entry has to be
    // strictly better to take over.
    const Case cases[] = {
        { "an incoming default never", changedEarly, changedLate, true, true, false },
        { "a local default always", changedLate, untouchedLate, true, false, true },
        { "changed beats untouched", untouchedEarly, changedEarly, false, false, true },
        { "the earlier made of two untouched", untouchedLate, untouchedEarly, false, false, true },
        { "the later made of two untouched", untouchedEarly, untouchedLate, false, false, false },
        { "two untouched made at once", untouchedEarly, untouchedEarly, false, false, false },
        { "two untouched, one made at an unknown time", unknownMade, untouchedEarly, false, false, false },
        { "the later changed", changedEarly, changedLate, false, false, true },
        { "the earlier changed", changedLate, changedEarly, false, false, false },
        { "changed at the same time", changedLate, changedLate, false, false, false },
        { "untouched against changed", changedEarly, untouchedEarly, false, false, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(takesOver(c.local, c.incoming, c.localIsSeed, c.incomingIsSeed), c.takesOver) << c.name;
    }
}

} // namespace
} // namespace bw::transfer
