/*
 * Exercises the cook history, a JSON object in the preferences that maps recipe ids to times in
 * milliseconds since the epoch. Recording reads the stored text, puts the recipe in front and
 * writes the text back, so the tests check both the decoded times and the raw order. A fake clock
 * makes the stored numbers exact. The last test covers the state object that holds a decoded
 * history until it is invalidated.
 */
#include "app/providers/cookhistoryprovider.h"
#include "app/services/cookhistoryservice/cookhistoryservice.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString historyKey = u"cook_history_v1"_s;

// The stored members in their written order.
QStringList storedIds(const Preferences &preferences)
{
    QStringList ids;
    const JsonParseResult parsed = parseJson(QStringView(preferences.string(historyKey).value_or(QString())));
    if (parsed.value && parsed.value->is_object()) {
        for (const auto &[key, value] : parsed.value->items()) {
            ids.append(QString::fromStdString(key));
        }
    }
    return ids;
}

TEST(CookHistoryService, RecordingWritesNewestFirstAndMovesARecipeCookedAgainToTheFront)
{
    MemoryPreferences preferences;
    FakeClock clock(1'000);
    CookHistoryService::recordCooked(preferences, clock, u"a"_s);
    clock.advanceMillis(1'000);
    CookHistoryService::recordCooked(preferences, clock, u"b"_s);
    clock.advanceMillis(1'000);
    CookHistoryService::recordCooked(preferences, clock, u"c"_s);
    EXPECT_EQ(storedIds(preferences), (QStringList { u"c"_s, u"b"_s, u"a"_s }));

    clock.advanceMillis(1'000);
    // The recipe is moved, not stored twice: its time goes from 1,000 to 4,000 and the size stays
    // 3.
    CookHistoryService::recordCooked(preferences, clock, u"a"_s);
    EXPECT_EQ(storedIds(preferences), (QStringList { u"a"_s, u"c"_s, u"b"_s }));
    const CookHistory history = CookHistoryService::lastCooked(preferences);
    EXPECT_EQ(history.size(), 3);
    EXPECT_EQ(history.value(u"a"_s).toMSecsSinceEpoch(), 4'000);
    EXPECT_EQ(history.value(u"b"_s).toMSecsSinceEpoch(), 2'000);
    EXPECT_EQ(preferences.string(historyKey), u"{\"a\":4000,\"c\":3000,\"b\":2000}"_s);
}

TEST(CookHistoryService, The601stRecipeDropsTheOneCookedLongestAgo)
{
    MemoryPreferences preferences;
    FakeClock clock(1'700'000'000'000);
    for (int i = 0; i < 601; ++i) {
        // One millisecond per recipe gives each its own time, so recipe_0 is clearly the oldest
        // when the 601st arrives and the limit of 600 applies.
        clock.advanceMillis(1);
        CookHistoryService::recordCooked(preferences, clock, u"recipe_"_s + QString::number(i));
    }
    const CookHistory history = CookHistoryService::lastCooked(preferences);
    EXPECT_EQ(history.size(), 600);
    EXPECT_FALSE(history.contains(u"recipe_0"_s));
    EXPECT_TRUE(history.contains(u"recipe_1"_s));
    EXPECT_TRUE(history.contains(u"recipe_600"_s));
    EXPECT_EQ(storedIds(preferences).first(), u"recipe_600"_s);
}

TEST(CookHistoryService, DecodingKeepsTheWholeNumbersAndLeavesOutEverythingElse)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        QStringList ids;
    };
    // The range ends at 8,640,000,000,000,000 milliseconds on either side of the epoch, both ends
    // included. One millisecond more drops that member and keeps its neighbours. 1000.0 is dropped
    // too, as the number's written form decides and not its value.
    const Case cases[] = {
        { "nothing stored", std::nullopt, {} },
        { "empty text", u""_s, {} },
        { "not JSON", u"{oops"_s, {} },
        { "a list", u"[1,2]"_s, {} },
        { "a text", u"\"r1\""_s, {} },
        { "a member with a text value", u"{\"r1\":1000,\"r2\":\"yesterday\",\"r3\":3000}"_s, { u"r1"_s, u"r3"_s } },
        { "a real is no whole number", u"{\"r1\":1000.0,\"r2\":2000}"_s, { u"r2"_s } },
        { "null and objects", u"{\"r1\":null,\"r2\":{},\"r3\":5}"_s, { u"r3"_s } },
        // One member beyond the range of times used to empty the whole history.
        { "beyond the range of times", u"{\"r1\":8640000000000001,\"r2\":2000,\"r3\":-8640000000000001}"_s, { u"r2"_s } },
        { "the edges of the range", u"{\"r1\":8640000000000000,\"r2\":-8640000000000000}"_s, { u"r1"_s, u"r2"_s } },
        { "beyond 64 bits", u"{\"r1\":99999999999999999999,\"r2\":7}"_s, { u"r2"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ids = CookHistoryService::decode(c.stored).keys();
        // Sorted so that the comparison does not depend on the order in which the history returns
        // its keys.
        ids.sort();
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(CookHistoryService::decode(u"{\"r\":1700000000000}"_s).value(u"r"_s), QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
}

TEST(CookHistoryService, AnUnreadableHistoryIsReplacedByTheRecipeJustCooked)
{
    MemoryPreferences preferences;
    // Unreadable text counts as an empty history, so recording neither fails nor keeps any of it.
    preferences.setString(historyKey, u"not json"_s);
    FakeClock clock(5'000);
    CookHistoryService::recordCooked(preferences, clock, u"r1"_s);
    EXPECT_EQ(preferences.string(historyKey), u"{\"r1\":5000}"_s);
}

TEST(CookHistoryState, ReadsWhenMadeAndAgainWhenInvalidated)
{
    MemoryPreferences preferences;
    FakeClock clock(5'000);
    CookHistoryState state(preferences);
    ASSERT_TRUE(state.value());
    EXPECT_TRUE(state.value()->isEmpty());
    EXPECT_EQ(state.status(), ObservableStateBase::Status::Data);

    // Attached after the first read, so it counts just the signal from invalidate().
    QSignalSpy changed(&state, &ObservableStateBase::changed);
    CookHistoryService::recordCooked(preferences, clock, u"r1"_s);
    // Recording writes to the preferences without telling the state, which shows the old empty
    // history until invalidated.
    EXPECT_TRUE(state.value()->isEmpty());
    state.invalidate();
    EXPECT_EQ(changed.count(), 1);
    // One read when made and one on invalidate(); the calls to value() in between add none.
    EXPECT_EQ(state.reads(), 2);
    EXPECT_EQ(state.value()->value(u"r1"_s).toMSecsSinceEpoch(), 5'000);
}

} // namespace
} // namespace bw
