/*
 * Checks the promises of a preference store: values keep their type, batches land whole or not at
 * all, and what the JSON file holds outlives a restart, a damaged file or a failed save. The typed
 * suite runs the same test bodies against the in-memory and the file store, and the tests after it
 * each concern one of the two. The file tests change a store, then flush it or let it go out of
 * scope, and look at the result as raw bytes, as parsed JSON or through a second store on the same
 * folder. Log lines captured under "Preferences" show whether a refusal or failure was reported.
 */
#include "app/platform/filepreferences.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Text handed over as a bare pointer must never be taken for a yes/no value.
static_assert(!std::is_constructible_v<PreferenceValue, const char *>);
// A u"..." literal that lacks its _s suffix decays to this pointer type, and C++ converts pointers
// to bool implicitly.
static_assert(!std::is_constructible_v<PreferenceValue, const char16_t *>);

// Narrower numbers widen without changing kind: int and unsigned become qint64, float becomes
// double. A bool stays a bool although C++ counts it among the integral types.
TEST(PreferencesValue, NumbersLandInTheMatchingType)
{
    EXPECT_TRUE(std::holds_alternative<qint64>(PreferenceValue(7)));
    EXPECT_TRUE(std::holds_alternative<qint64>(PreferenceValue(7U)));
    EXPECT_TRUE(std::holds_alternative<double>(PreferenceValue(2.5F)));
    EXPECT_TRUE(std::holds_alternative<bool>(PreferenceValue(true)));
}

// Taken from the variant, so a type added there lengthens the arrays below. Its slot in
// typedReadsFinding then stays false until a read is added, and the comparison with onlyType fails
// for it.
constexpr std::size_t typeCount = std::variant_size_v<PreferenceValue>;

// Which typed reads find the key, in the order of PreferenceValue's types.
std::array<bool, typeCount> typedReadsFinding(const Preferences &preferences, const QString &key)
{
    return {
        preferences.string(key).has_value(),
        preferences.boolean(key).has_value(),
        preferences.integer(key).has_value(),
        preferences.real(key).has_value(),
        preferences.stringList(key).has_value(),
    };
}

// The expected result of typedReadsFinding for a value of the variant's given index. Index 2, a
// qint64, gives {false, false, true, false, false}: integer() finds the key and the other reads do
// not.
std::array<bool, typeCount> onlyType(std::size_t index)
{
    // The empty braces set every element to false; without them the array would be uninitialised.
    std::array<bool, typeCount> found {};
    // at() throws for an index outside the variant's types, where [] would write past the array.
    found.at(index) = true;
    return found;
}

// Gives each typed test a new store in folders of its own, handed out as the common interface so
// that the test bodies cannot depend on which store they run against.
template<typename Store>
class PreferencesBehaviour : public ::testing::Test
{
protected:
    PreferencesBehaviour()
    {
        // The branch not taken is discarded at compile time, so each store needs only the
        // constructor that is used for it here.
        if constexpr (std::is_same_v<Store, FilePreferences>) {
            m_store = std::make_unique<FilePreferences>(m_folders.folders());
        } else {
            m_store = std::make_unique<Store>();
        }
    }

    Preferences &preferences()
    {
        return *m_store;
    }

private:
    // Declared before the store and therefore destroyed after it: a file store may still have
    // changes to write when it goes away, and needs its folder until then.
    test::TestFolders m_folders;
    std::unique_ptr<Preferences> m_store;
};

// GoogleTest asks this for the suffix of each instance's name, which would otherwise be a bare
// number.
struct StoreNames
{
    template<typename Store>
    static std::string GetName(int)
    {
        // Any type but FilePreferences is called "Memory", so a third store in the list needs a
        // case of its own to be told apart in the results.
        return std::is_same_v<Store, FilePreferences> ? "File" : "Memory";
    }
};

using Stores = ::testing::Types<MemoryPreferences, FilePreferences>;
TYPED_TEST_SUITE(PreferencesBehaviour, Stores, StoreNames);

TYPED_TEST(PreferencesBehaviour, AnEmptyValueIsNotAnAbsentKey)
{
    // The fixture is a template that depends on the tested type, so its members are found only
    // through this->.
    Preferences &preferences = this->preferences();
    EXPECT_FALSE(preferences.contains(u"key"_s));
    EXPECT_EQ(preferences.value(u"key"_s), std::nullopt);
    EXPECT_EQ(typedReadsFinding(preferences, u"key"_s), (std::array<bool, typeCount> {}));

    // The key is not removed between rounds: each empty value also has to replace the one before
    // it, which had another type.
    for (const PreferenceValue &empty :
        { PreferenceValue(u""_s), PreferenceValue(false), PreferenceValue(0), PreferenceValue(0.0), PreferenceValue(QStringList()) }) {
        SCOPED_TRACE(::testing::PrintToString(empty));
        preferences.setValue(u"key"_s, empty);
        EXPECT_TRUE(preferences.contains(u"key"_s));
        EXPECT_EQ(preferences.value(u"key"_s), empty);
        EXPECT_EQ(typedReadsFinding(preferences, u"key"_s), onlyType(empty.index()));
    }
}

TYPED_TEST(PreferencesBehaviour, OverwritingReplacesTheTypeAndOnlyThatTypeReads)
{
    // Alike enough that any conversion between the types would go unnoticed.
    const std::array<PreferenceValue, typeCount> lookAlikes { u"1"_s, true, qint64(1), 1.0, QStringList { u"1"_s } };
    Preferences &preferences = this->preferences();
    for (const PreferenceValue &value : lookAlikes) {
        SCOPED_TRACE(::testing::PrintToString(value));
        preferences.setValue(u"key"_s, value);
        EXPECT_EQ(preferences.value(u"key"_s), value);
        EXPECT_EQ(typedReadsFinding(preferences, u"key"_s), onlyType(value.index()));
        // Still one key after each overwrite, so the old type leaves no second entry behind.
        EXPECT_EQ(preferences.keys(), QStringList { u"key"_s });
    }
}

TYPED_TEST(PreferencesBehaviour, TypedSettersStoreWhatTypedReadsGiveBack)
{
    Preferences &preferences = this->preferences();
    preferences.setString(u"text"_s, u"Crème brûlée"_s);
    preferences.setBoolean(u"yes"_s, true);
    preferences.setInteger(u"count"_s, 42);
    preferences.setReal(u"zoom"_s, 1.25);
    preferences.setStringList(u"tags"_s, { u"soup"_s, u"quick"_s });
    // Goes through the general setter as a plain int, is widened to qint64 and so must answer to
    // integer() below.
    preferences.setValue(u"plain int"_s, 7);

    EXPECT_EQ(preferences.string(u"text"_s), u"Crème brûlée"_s);
    EXPECT_EQ(preferences.boolean(u"yes"_s), true);
    EXPECT_EQ(preferences.integer(u"count"_s), 42);
    EXPECT_EQ(preferences.real(u"zoom"_s), 1.25);
    EXPECT_EQ(preferences.stringList(u"tags"_s), (QStringList { u"soup"_s, u"quick"_s }));
    EXPECT_EQ(preferences.integer(u"plain int"_s), 7);
    // keys() is sorted, not in the order of setting: "plain int" was set last and comes second.
    EXPECT_EQ(preferences.keys(), (QStringList { u"count"_s, u"plain int"_s, u"tags"_s, u"text"_s, u"yes"_s, u"zoom"_s }));
}

TYPED_TEST(PreferencesBehaviour, RemoveAndClear)
{
    Preferences &preferences = this->preferences();
    preferences.setInteger(u"a"_s, 1);
    preferences.setInteger(u"b"_s, 2);

    preferences.remove(u"a"_s);
    // Removing a key that was never set is no error and leaves the others alone.
    preferences.remove(u"never set"_s);
    EXPECT_FALSE(preferences.contains(u"a"_s));
    EXPECT_EQ(preferences.keys(), QStringList { u"b"_s });

    preferences.clear();
    EXPECT_FALSE(preferences.contains(u"b"_s));
    EXPECT_TRUE(preferences.keys().isEmpty());
}

// JSON has no notation for NaN or the infinities, so neither store may accept them, the in-memory
// one included.
TYPED_TEST(PreferencesBehaviour, RefusesARealThatIsNotFinite)
{
    Preferences &preferences = this->preferences();
    for (const double notFinite :
        { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(notFinite);
        // Set anew each round, so that the refused write has a known value it must leave in place.
        preferences.setReal(u"zoom"_s, 1.5);
        // Starts after the accepted write, so the one line counted below belongs to the refusal.
        const test::DiagnosticCapture capture;
        preferences.setReal(u"zoom"_s, notFinite);
        EXPECT_EQ(preferences.real(u"zoom"_s), 1.5);
        EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
    }
}

TYPED_TEST(PreferencesBehaviour, ABatchSetsEveryKeyInOneStep)
{
    Preferences &preferences = this->preferences();
    preferences.setString(u"replaced"_s, u"before"_s);
    const test::TaskOutcome<void> outcome
        = test::outcomeOf(preferences.setValues({ { u"replaced"_s, qint64(2) }, { u"text"_s, u"[\"milk\"]"_s }, { u"yes"_s, true } }));
    EXPECT_EQ(outcome.failure, nullptr);
    EXPECT_EQ(preferences.integer(u"replaced"_s), 2);
    // Text that looks like a JSON list remains a single text and is not parsed into a string list.
    EXPECT_EQ(preferences.string(u"text"_s), u"[\"milk\"]"_s);
    EXPECT_EQ(preferences.boolean(u"yes"_s), true);
}

// "count" is valid and stands before the bad "zoom", yet must not be stored either: one refused
// value refuses the whole batch, with one log line for it.
TYPED_TEST(PreferencesBehaviour, ABatchWithARealThatIsNotFiniteIsRefusedWhole)
{
    Preferences &preferences = this->preferences();
    const test::DiagnosticCapture capture;
    const test::TaskOutcome<void> outcome
        = test::outcomeOf(preferences.setValues({ { u"count"_s, qint64(1) }, { u"zoom"_s, std::numeric_limits<double>::infinity() } }));
    EXPECT_TRUE(outcome.template failureAs<PreferencesWriteFailed>());
    EXPECT_EQ(preferences.keys(), QStringList());
    EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
}

TEST(MemoryPreferences, TheFailureSwitchFailsTheNextBatchOrEveryOne)
{
    MemoryPreferences preferences;
    // Next fails one batch and then switches itself off, so the second batch below succeeds
    // without a reset.
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);
    EXPECT_TRUE(test::outcomeOf(preferences.setValues({ { u"a"_s, qint64(1) } })).failureAs<PreferencesWriteFailed>());
    EXPECT_FALSE(preferences.contains(u"a"_s));
    EXPECT_EQ(test::outcomeOf(preferences.setValues({ { u"a"_s, qint64(2) } })).failure, nullptr);
    EXPECT_EQ(preferences.integer(u"a"_s), 2);

    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(test::outcomeOf(preferences.setValues({ { u"a"_s, qint64(3) } })).failureAs<PreferencesWriteFailed>());
    }
    // The single setters are not switched.
    preferences.setInteger(u"b"_s, 4);
    EXPECT_EQ(preferences.integer(u"a"_s), 2);
    EXPECT_EQ(preferences.integer(u"b"_s), 4);
    // Four batches were tried and only the one that set "a" to 2 was stored. Failed batches and
    // the single setters do not count.
    EXPECT_EQ(preferences.storedBatches(), 1);
}

// The place where a store opened on these folders keeps its file. Tests use it to plant, read or
// block that file behind the store's back.
QString preferencesPath(const test::TestFolders &folders)
{
    return QDir(folders.folders().support).filePath(u"preferences.json"_s);
}

// A file that does not open is recorded as a failure, but the test goes on with empty bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// ASSERT works only in functions that return void, and here it leaves just this helper: the
// calling test carries on after a failed write.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The ordered type keeps members as the file has them, so dump() also shows their order. A plain
// json would sort them and hide a change.
nlohmann::ordered_json readJson(const QString &path)
{
    return nlohmann::ordered_json::parse(readFile(path).toStdString());
}

// Hidden entries are listed too, so that a leftover temporary file whose name starts with a dot
// does not go unnoticed.
QStringList supportEntries(const test::TestFolders &folders)
{
    return QDir(folders.folders().support).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(FilePreferences, ValuesKeepTheirTypeAcrossARestart)
{
    struct Stored
    {
        QString key;
        PreferenceValue value;
    };
    // Values at the edges of what JSON keeps apart: 1.0 must not return as the integer 1, nor the
    // text "1" as a number. 9007199254740993 is 2^53 + 1, which a double would round to ...992, so
    // integers must not pass through one.
    const std::vector<Stored> stored {
        { u"real one"_s, 1.0 },
        { u"real written with an exponent"_s, 1e20 },
        { u"real tenth"_s, 0.1 },
        { u"real smallest"_s, std::numeric_limits<double>::denorm_min() },
        { u"real largest"_s, std::numeric_limits<double>::max() },
        { u"integer zero"_s, qint64(0) },
        { u"integer beyond 2^53"_s, qint64(9'007'199'254'740'993) },
        { u"integer smallest"_s, std::numeric_limits<qint64>::min() },
        { u"integer largest"_s, std::numeric_limits<qint64>::max() },
        { u"yes"_s, true },
        { u"no"_s, false },
        { u"text empty"_s, u""_s },
        { u"text true"_s, u"true"_s },
        { u"text number"_s, u"1"_s },
        { u"text unicode"_s, u"Crème brûlée 🍮 “quoted” \"\\\n\t"_s },
        { u"list of one"_s, QStringList { u"only"_s } },
        { u"list empty"_s, QStringList {} },
        { u"list with an empty text"_s, QStringList { u""_s, u"🥕"_s } },
        { u"ключ 🔑"_s, u"значение"_s },
        { u""_s, u"under the empty key"_s },
    };
    // The first store lives in an inner block and is never flushed: destroying it has to be enough
    // to bring every change to disk before the second one reads.
    const test::TestFolders folders;
    {
        FilePreferences first(folders.folders());
        for (const Stored &entry : stored) {
            first.setValue(entry.key, entry.value);
        }
    }

    const FilePreferences second(folders.folders());
    // Compares the number of keys as well, so that an extra or lost entry shows, the one under the
    // empty key included.
    EXPECT_EQ(second.keys().size(), qsizetype(stored.size()));
    for (const Stored &entry : stored) {
        SCOPED_TRACE(entry.key.toStdString());
        EXPECT_EQ(second.value(entry.key), entry.value);
    }
}

TEST(FilePreferences, WritesIndentedJsonSortedByKey)
{
    const test::TestFolders folders;
    {
        FilePreferences preferences(folders.folders());
        preferences.setStringList(u"tags"_s, { u"soup"_s });
        preferences.setReal(u"zoom"_s, 1.0);
        preferences.setInteger(u"count"_s, 2);
    }
    // Set as tags, zoom, count but written in key order. The ".0" of the real matters: without it
    // the next start would read an integer.
    EXPECT_EQ(readFile(preferencesPath(folders)), "{\n  \"count\": 2,\n  \"tags\": [\n    \"soup\"\n  ],\n  \"zoom\": 1.0\n}\n"_ba);
}

TEST(FilePreferences, ABurstOfChangesLeavesTheLastStateOnDiskAndNoTemporaryFile)
{
    const test::TestFolders folders;
    FilePreferences preferences(folders.folders());
    for (int i = 0; i < 1000; ++i) {
        // Ten keys are overwritten a hundred times each. The last write to slot s has i = 990 + s,
        // so slot 3 ends at 993.
        preferences.setInteger(u"slot "_s + QString::number(i % 10), i);
    }
    preferences.remove(u"slot 0"_s);
    ASSERT_TRUE(preferences.flush());
    // Looked at while the store is still alive: flush() alone must have finished the save and left
    // nothing beside the file.
    EXPECT_EQ(supportEntries(folders), QStringList { u"preferences.json"_s });

    const FilePreferences onDisk(folders.folders());
    EXPECT_FALSE(onDisk.contains(u"slot 0"_s));
    for (int slot = 1; slot < 10; ++slot) {
        EXPECT_EQ(onDisk.integer(u"slot "_s + QString::number(slot)), 990 + slot) << slot;
    }
}

// Opens the store by path with a fixed clock, because the name given to a damaged file carries the
// time at which it was moved.
class DamagedPreferencesFile : public ::testing::Test
{
protected:
    DamagedPreferencesFile()
    {
        m_clock.setDateTime(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    }

    [[nodiscard]] QString path() const
    {
        return preferencesPath(m_folders);
    }
    [[nodiscard]] QString asidePath() const
    {
        // The clock's 2025-01-02 03:04:05 written as date and time without separators.
        return path() + u".damaged-20250102-030405"_s;
    }

    test::TestFolders m_folders;
    FakeClock m_clock;
};

TEST_F(DamagedPreferencesFile, IsMovedAsideAsItWasAndTheStoreStartsEmpty)
{
    // In order: a cut-off object, two valid JSON texts that are not objects, an empty file, a byte
    // that is not valid UTF-8, and a number beyond the range of a double (about 1.8e308).
    const QList<QByteArray> damaged {
        "{\"zoom\": 1.5"_ba,
        "[\"zoom\", 1.5]"_ba,
        "\"zoom\""_ba,
        ""_ba,
        "{\"name\": \"\xff\"}"_ba,
        "{\"zoom\": 1e400}"_ba,
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(path(), bytes);
        const test::DiagnosticCapture capture;
        {
            FilePreferences preferences(path(), m_clock);
            EXPECT_TRUE(preferences.keys().isEmpty());
            EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
            // Moved, not copied: nothing stands at the path until the first change is saved.
            EXPECT_FALSE(QFileInfo::exists(path()));
            preferences.setBoolean(u"fresh"_s, true);
            EXPECT_TRUE(preferences.flush());
        }
        EXPECT_EQ(readFile(asidePath()), bytes);
        // Frees the name for the next round; with the old file still there the next one would be
        // given another name.
        ASSERT_TRUE(QFile::remove(asidePath()));
    }
}

TEST_F(DamagedPreferencesFile, DoesNotReplaceOneMovedAsideBefore)
{
    writeFile(asidePath(), "first"_ba);
    writeFile(path(), "second"_ba);
    const test::DiagnosticCapture capture;
    const FilePreferences preferences(path(), m_clock);
    EXPECT_EQ(readFile(asidePath()), "first"_ba);
    // A name already taken gets "-2" appended, so two damaged files from the same second both
    // survive.
    EXPECT_EQ(readFile(asidePath() + u"-2"_s), "second"_ba);
}

TEST_F(DamagedPreferencesFile, ThatCannotBeReadIsMovedAsideToo)
{
    // A folder in the file's place cannot be read as a file, whatever the user's permissions.
    ASSERT_TRUE(QDir().mkpath(path()));
    const test::DiagnosticCapture capture;
    FilePreferences preferences(path(), m_clock);
    EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
    EXPECT_TRUE(QFileInfo(asidePath()).isDir());

    preferences.setBoolean(u"fresh"_s, true);
    EXPECT_TRUE(preferences.flush());
    EXPECT_TRUE(QFileInfo(path()).isFile());
}

// A value nested deeper than the JSON reader's limit crashed every start: copying and writing it
// recursed once per level, in the reading and in the saver.
TEST_F(DamagedPreferencesFile, NestedBeyondTheReadersLimitIsMovedAsideAndTheStoreStartsEmpty)
{
    for (const qsizetype depth : { 5'000, 50'000, 1'000'000 }) {
        SCOPED_TRACE(depth);
        // Depth 2 would give {"zoom": [[]]}: balanced brackets, so nesting is the only thing wrong
        // with the file.
        const QByteArray bytes = "{\"zoom\": "_ba + QByteArray(depth, '[') + QByteArray(depth, ']') + "}"_ba;
        writeFile(path(), bytes);
        const test::DiagnosticCapture capture;
        {
            FilePreferences preferences(path(), m_clock);
            EXPECT_TRUE(preferences.keys().isEmpty());
            EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
            // Forces a save as well, since the writing side must also cope after such a file.
            preferences.setBoolean(u"fresh"_s, true);
            EXPECT_TRUE(preferences.flush());
        }
        // Compared as a whole: a megabyte of brackets says nothing in a failure message.
        EXPECT_TRUE(readFile(asidePath()) == bytes);
        EXPECT_EQ(readJson(path()).dump(), R"({"fresh":true})");
        ASSERT_TRUE(QFile::remove(asidePath()));
    }
}

// A file of 104 MB was read whole and kept in memory for as long as the program ran.
TEST_F(DamagedPreferencesFile, LargerThanTheBoundIsMovedAsideAndAFileAtTheBoundIsRead)
{
    const QByteArray prefix = "{\"note\": \""_ba;
    const QByteArray suffix = "\"}"_ba;
    // The order counts: nothing is removed between rounds, and the file at the bound must find no
    // moved-aside file when it checks for one.
    for (const qint64 size : { FilePreferences::maximumFileBytes, FilePreferences::maximumFileBytes + 1 }) {
        SCOPED_TRACE(size);
        // The filler takes what the 10 bytes of prefix and 2 of suffix leave over, so the file has
        // exactly the wanted size.
        const QByteArray bytes = prefix + QByteArray(size - prefix.size() - suffix.size(), 'a') + suffix;
        writeFile(path(), bytes);
        const test::DiagnosticCapture capture;
        const FilePreferences preferences(path(), m_clock);
        const bool overTheBound = size > FilePreferences::maximumFileBytes;
        EXPECT_EQ(preferences.keys().isEmpty(), overTheBound);
        EXPECT_EQ(capture.linesOf(u"Preferences").size(), overTheBound ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(asidePath()), overTheBound);
    }
    EXPECT_TRUE(readFile(asidePath()).size() == FilePreferences::maximumFileBytes + 1);
}

TEST(FilePreferences, KeepsEntriesItCannotReadInTheFile)
{
    const test::TestFolders folders;
    const QString path = preferencesPath(folders);
    // Four entries that fit no preference type: a null, an object, a list that is not all text,
    // and 9223372036854775808, which is one more than the largest qint64.
    writeFile(path, R"({
        "nothing": null,
        "nested": {"b": 1, "a": [true, null]},
        "mixed": ["soup", 1],
        "beyond": 9223372036854775808,
        "zoom": 1.5
    })"_ba);
    const test::DiagnosticCapture capture;
    FilePreferences preferences(folders.folders());
    EXPECT_EQ(preferences.keys(), QStringList { u"zoom"_s });
    // One line for each of the four unreadable entries, none for "zoom".
    EXPECT_EQ(capture.linesOf(u"Preferences").size(), 4);

    preferences.setString(u"added"_s, u"soup"_s);
    ASSERT_TRUE(preferences.flush());
    // A save sorts the top-level keys, but a kept entry is written back as it was: inside
    // "nested", "b" still precedes "a".
    EXPECT_EQ(readJson(path).dump(),
        R"({"added":"soup","beyond":9223372036854775808,"mixed":["soup",1],"nested":{"b":1,"a":[true,null]},"nothing":null,"zoom":1.5})");

    // Setting or removing such a key is the user's decision about it, and replaces what the file held.
    preferences.setBoolean(u"nothing"_s, true);
    // Works although keys() never listed this entry.
    preferences.remove(u"nested"_s);
    ASSERT_TRUE(preferences.flush());
    EXPECT_EQ(readJson(path).dump(), R"({"added":"soup","beyond":9223372036854775808,"mixed":["soup",1],"nothing":true,"zoom":1.5})");

    // Drops the unreadable entries too, not only those the typed reads can see.
    preferences.clear();
    ASSERT_TRUE(preferences.flush());
    EXPECT_EQ(readJson(path).dump(), "{}");
}

TEST(FilePreferences, ABatchEndsOnceTheFileHoldsIt)
{
    const test::TestFolders folders;
    FilePreferences preferences(folders.folders());
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(test::outcomeOf(preferences.setValues({ { u"items"_s, QString::number(round) }, { u"stamp"_s, qint64(round) } })).failure, nullptr);
        // Read with no flush() in between: the end of the batch's task is itself the promise that
        // the file is written.
        const nlohmann::ordered_json onDisk = readJson(preferencesPath(folders));
        EXPECT_EQ(onDisk.value("items", ""), std::to_string(round));
        // The fallback -1 is never a round's number, so a missing key fails the comparison.
        EXPECT_EQ(onDisk.value("stamp", -1), round);
    }
}

TEST(FilePreferences, AFailedBatchGoesBackOutOfMemoryAndNeverReachesTheFile)
{
    const test::TestFolders folders;
    FilePreferences preferences(folders.folders());
    preferences.setInteger(u"kept"_s, 1);
    preferences.setInteger(u"changed since"_s, 1);
    ASSERT_TRUE(preferences.flush());
    const QString blocking = preferencesPath(folders) + u".blocked"_s;
    // A folder where the file goes makes every save fail until it is taken away.
    ASSERT_TRUE(QFile::rename(preferencesPath(folders), blocking));
    // The new file cannot be put in place while a folder has its name. The old file was only
    // renamed, which keeps this from being a case of lost data.
    ASSERT_TRUE(QDir().mkdir(preferencesPath(folders)));

    // The task is held rather than awaited, so that the next lines run between the change in
    // memory and the outcome of the save.
    QCoro::Task<> batch = preferences.setValues({ { u"kept"_s, qint64(2) }, { u"changed since"_s, qint64(2) }, { u"new"_s, true } });
    EXPECT_EQ(preferences.integer(u"kept"_s), 2) << "set in memory at once";
    // A newer change to a key of the pending batch. Undoing the batch must leave this 3 alone;
    // going back to 1 would lose it.
    preferences.setInteger(u"changed since"_s, 3);
    EXPECT_TRUE(test::outcomeOf(std::move(batch)).failureAs<PreferencesWriteFailed>());
    EXPECT_EQ(preferences.integer(u"kept"_s), 1);
    EXPECT_EQ(preferences.integer(u"changed since"_s), 3);
    // The key did not exist before the batch, so undoing it means removing the key, not storing
    // some default.
    EXPECT_FALSE(preferences.contains(u"new"_s));

    EXPECT_FALSE(preferences.flush()) << "every save fails while the folder stands there";
    ASSERT_TRUE(QDir().rmdir(preferencesPath(folders)));
    // This save carries the whole state, so the 3 that could not be written earlier reaches the
    // file together with the 4.
    preferences.setInteger(u"later"_s, 4);
    ASSERT_TRUE(preferences.flush());
    const FilePreferences onDisk(folders.folders());
    EXPECT_EQ(onDisk.integer(u"kept"_s), 1);
    EXPECT_EQ(onDisk.integer(u"changed since"_s), 3);
    EXPECT_FALSE(onDisk.contains(u"new"_s));
    EXPECT_EQ(onDisk.integer(u"later"_s), 4);
}

TEST(FilePreferences, ABatchTooLargeForTheNextStartIsNotSaved)
{
    const test::TestFolders folders;
    FilePreferences preferences(folders.folders());
    preferences.setInteger(u"kept"_s, 1);
    const test::DiagnosticCapture capture;
    // The text alone is as long as the whole file may be, so with braces, key and quotes the file
    // would pass the bound and be moved aside at the next start.
    const QString tooLong(int(FilePreferences::maximumFileBytes), u'x');
    EXPECT_TRUE(test::outcomeOf(preferences.setValues({ { u"huge"_s, tooLong } })).failureAs<PreferencesWriteFailed>());
    EXPECT_FALSE(preferences.contains(u"huge"_s));
    EXPECT_FALSE(capture.linesOf(u"Preferences").isEmpty());
    // Succeeds only if the oversized value has left memory; otherwise this and every later save
    // would fail with it.
    ASSERT_TRUE(preferences.flush());

    const FilePreferences next(folders.folders());
    EXPECT_EQ(next.integer(u"kept"_s), 1);
}

TEST(FilePreferences, ASaveThatFailsIsReportedAndLeavesNoTemporaryFile)
{
    struct Case
    {
        const char *name;
        // Makes saving to the support folder impossible, even for a user that ignores permissions.
        void (*block)(const Folders &folders);
    };
    const Case cases[] {
        { "the support folder has become a file",
            [](const Folders &folders) {
                ASSERT_TRUE(QDir(folders.support).removeRecursively());
                writeFile(folders.support, "not a folder"_ba);
            } },
        { "a folder stands where the file goes", [](const Folders &folders) { ASSERT_TRUE(QDir(folders.support).mkdir(u"preferences.json"_s)); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const test::TestFolders folders;
        FilePreferences preferences(folders.folders());
        // Blocked after the store has opened, so it is the saving that fails and not the reading.
        c.block(folders.folders());

        const test::DiagnosticCapture capture;
        preferences.setBoolean(u"yes"_s, true);
        EXPECT_FALSE(preferences.flush());
        EXPECT_EQ(capture.linesOf(u"Preferences").size(), 1);
        // Unlike a failed batch, a single setter's value stays in memory when its save fails.
        EXPECT_EQ(preferences.boolean(u"yes"_s), true);
        // In the first case the support path is a file, so there is nothing to list and the loop
        // does not run. In the second only the blocking folder may appear.
        for (const QString &entry : supportEntries(folders)) {
            EXPECT_EQ(entry, u"preferences.json"_s);
        }
    }
}

} // namespace
} // namespace bw
