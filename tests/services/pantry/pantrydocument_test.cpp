/*
 * Checks how pantry names, added times and whole pantry documents are cleaned, read and written.
 * Two formats are covered: the document with its "items" and "basics" lists, and the stored
 * values, one for names and one for item details. They differ in strictness: a document read skips
 * malformed entries, while a stored value with one bad entry is refused whole. Round trips and
 * large inputs check that written values read back the same and that reading stays fast.
 */
#include "app/services/pantry/pantrydocument.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <limits>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

// For texts known to be valid JSON. The document tests start from a parsed value, so they check
// the shape of a document and not its syntax.
Json parsed(QStringView text)
{
    return parseJson(text).value.value();
}

// The items of a document read, as "name added" or "name added frozen" in their order.
QStringList itemsOf(const PantryItemInfo &items)
{
    // The name is shown exactly as kept, so a name that ends in a blank gives two blanks before
    // the number, as in "Milk  5".
    QStringList shown;
    for (const PantryItemInfo::Entry &entry : items.entries()) {
        shown.append(entry.key % u' ' % QString::number(entry.value.added) % (entry.value.frozen ? u" frozen"_s : QString()));
    }
    return shown;
}

TEST(PantryDocument, NamesAreLowerCasedTrimmedAndCutWithoutPartingASurrogatePair)
{
    // A character above U+FFFF takes two UTF-16 units, and the limit of 200 counts units, so the
    // cut can fall inside it.
    const QString emoji = u"\U0001F95A"_s;
    struct Case
    {
        const char *rule;
        QString given;
        QString kept;
    };
    // After 199 letters the pair would take units 200 and 201, so it is dropped whole and 199
    // remain; after 198 it ends exactly at 200 and stays. A blank that becomes the 200th unit
    // shows that trimming is also needed after the cut.
    const Case cases[] {
        { "blanks around go", u" EGGS "_s, u"eggs"_s },
        { "a trailing blank goes", u"Milk "_s, u"milk"_s },
        { "inner blanks, punctuation and plurals stay", u"Frozen  Peas, Sweet!"_s, u"frozen  peas, sweet!"_s },
        { "only blanks is empty", u" \t\n "_s, QString() },
        // A JSON text read back drops a mark at the start of a text.
        { "byte-order marks around go", u"\uFEFF Eggs\uFEFF"_s, u"eggs"_s },
        { "300 units keep their first 200", QString(300, u'a'), QString(200, u'a') },
        { "a pair across the cut goes whole", QString(199, u'a') + emoji + u"b"_s, QString(199, u'a') },
        { "a pair before the cut stays", QString(198, u'a') + emoji + u"b"_s, QString(198, u'a') + emoji },
        { "a blank at the cut goes too", QString(199, u'a') + u"  b"_s, QString(199, u'a') },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const QString kept = normalizePantryName(c.given);
        EXPECT_EQ(kept, c.kept);
        // Names are compared by their kept form, so a second pass must change nothing; a blank
        // left at the cut would break this.
        EXPECT_EQ(normalizePantryName(kept), kept) << "a kept name is kept as it is";
    }
}

TEST(PantryDocument, AddedTimesAreClampedIntoTheRangeOfTimesBeforeTheyAreTruncated)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Clamping has to come first because casting a double outside the range of qint64 is
    // undefined. NaN needs a rule of its own, as its comparisons with both bounds are false.
    // Fractions go towards zero, so -12.9 gives -12, and the last value is small enough for a
    // double to hold the extra 4096 exactly.
    const std::pair<double, qint64> cases[] {
        { 1e300, maxPantryTime },
        { -1e300, -maxPantryTime },
        { infinity, maxPantryTime },
        { -infinity, -maxPantryTime },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 12.9, 12 },
        { -12.9, -12 },
        { 8.64e15 + 4096, maxPantryTime },
    };
    for (const auto &[given, time] : cases) {
        EXPECT_EQ(pantryTimeOf(given), time) << given;
    }
}

TEST(PantryDocument, AReadDocumentSkipsMalformedItemsAndBasics)
{
    // Entries without a usable name are dropped, but a bad "added" only becomes 0, and "frozen"
    // counts only when it is true, so the 1 at "peas" does not. Even the whole check lets such
    // entries pass; it is about the two lists being there.
    const PantryDocumentReading reading = readPantryDocument(parsed(uR"({"items":[
        "milk", {"name": 5}, {"added": 3}, {"name": "  "},
        {"name": " Eggs ", "added": 10.7, "frozen": true},
        {"name": "peas", "added": "yesterday", "frozen": 1},
        {"name": "rice"},
        {"name": "future", "added": 1e300},
        {"name": "EGGS", "added": 20}
      ],
      "basics": ["Salt ", 3, "", null, "water", "salt"]})"_s),
        PantryDocumentCheck::Whole);
    ASSERT_TRUE(reading.document) << reading.fault.toStdString();
    // The second "eggs" replaces the first in its place.
    EXPECT_EQ(itemsOf(reading.document->items), (QStringList { u"eggs 20"_s, u"peas 0"_s, u"rice 0"_s, u"future "_s + QString::number(maxPantryTime) }));
    EXPECT_EQ(reading.document->basics.names(), (QStringList { u"salt"_s, u"water"_s }));
}

TEST(PantryDocument, AWholeReadRefusesWhatALenientOneTakesAsEmpty)
{
    struct Case
    {
        QString document;
        // Empty: accepted.
        QString wholeFault;
        // Empty means accepted here as well, with the missing or wrong list read as empty.
        QString lenientFault;
    };
    const Case cases[] {
        { uR"([])"_s, u"it is not a JSON object"_s, u"it is not a JSON object"_s },
        { uR"("items")"_s, u"it is not a JSON object"_s, u"it is not a JSON object"_s },
        { uR"({"items":"x"})"_s, uR"(its "items" is not a list)"_s, {} },
        { uR"({"items":[]})"_s, uR"(it has no "basics")"_s, {} },
        { uR"({"basics":[]})"_s, uR"(it has no "items")"_s, {} },
        { uR"({"items":[],"basics":{}})"_s, uR"(its "basics" is not a list)"_s, {} },
        { uR"({"items":[],"basics":[]})"_s, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        const PantryDocumentReading whole = readPantryDocument(parsed(c.document), PantryDocumentCheck::Whole);
        // Exactly one of the two is set: a document, or a fault that tells why there is none.
        EXPECT_EQ(whole.document.has_value(), c.wholeFault.isEmpty());
        EXPECT_EQ(whole.fault, c.wholeFault);
        const PantryDocumentReading lenient = readPantryDocument(parsed(c.document), PantryDocumentCheck::Lenient);
        EXPECT_EQ(lenient.fault, c.lenientFault);
        // Holds for each accepted row, because none of the documents above contains a usable
        // entry.
        if (lenient.document) {
            EXPECT_TRUE(lenient.document->items.isEmpty());
            EXPECT_TRUE(lenient.document->basics.isEmpty()) << "no defaults";
        }
    }
}

// Both lists are created even for a count of 0, since a whole read refuses a document that lacks
// one. The numbered names are all different, so no entry is merged away and the sizes read back
// equal the counts asked for.
Json documentOf(qsizetype items, qsizetype basics)
{
    Json document = Json::object();
    document["items"] = Json::array();
    document["basics"] = Json::array();
    for (qsizetype i = 0; i < items; ++i) {
        document["items"].push_back({ { "name", "item " + std::to_string(i) }, { "added", i } });
    }
    for (qsizetype i = 0; i < basics; ++i) {
        document["basics"].push_back("basic " + std::to_string(i));
    }
    return document;
}

TEST(PantryDocument, MoreThanFiftyThousandItemsOrBasicsAreRefusedWhole)
{
    // Both lists are full at once: the bound applies to each list by itself, not to their sum of
    // 100000.
    const Json atTheBound = documentOf(maxPantryDocumentEntries, maxPantryDocumentEntries);
    const Json tooManyItems = documentOf(maxPantryDocumentEntries + 1, 0);
    const Json tooManyBasics = documentOf(0, maxPantryDocumentEntries + 1);
    // The bound is not part of the strictness, so a lenient read must refuse one entry too many
    // just the same.
    for (const PantryDocumentCheck check : { PantryDocumentCheck::Whole, PantryDocumentCheck::Lenient }) {
        const PantryDocumentReading read = readPantryDocument(atTheBound, check);
        ASSERT_TRUE(read.document);
        EXPECT_EQ(read.document->items.size(), maxPantryDocumentEntries);
        EXPECT_EQ(read.document->basics.size(), maxPantryDocumentEntries);
        EXPECT_EQ(readPantryDocument(tooManyItems, check).fault, u"it holds 50001 items, more than 50000"_s);
        EXPECT_EQ(readPantryDocument(tooManyBasics, check).fault, u"it holds 50001 basics, more than 50000"_s);
    }
}

TEST(PantryDocument, IsWrittenCompactSortedByCodeUnitsWithFrozenOnlyWhenTrue)
{
    // Inserted in an order that differs from the expected one. By code units "é" (U+00E9) comes
    // after "m" (U+006D), so "éclair" is last, and the result does not depend on a locale.
    PantryItemInfo items;
    items.insert(u"milk"_s, { 3, false });
    items.insert(u"éclair"_s, { 4, false });
    items.insert(u"frozen peas"_s, { 5, true });
    EXPECT_EQ(toJsonText(pantryDocument(items, { u"water"_s, u"salt"_s, u"black pepper"_s })),
        uR"({"items":[{"name":"frozen peas","added":5,"frozen":true},{"name":"milk","added":3},{"name":"éclair","added":4}],"basics":["black pepper","salt","water"]})"_s);
    // An empty list is still written, which a whole read needs in order to accept the document.
    EXPECT_EQ(toJsonText(pantryDocument({}, { u"water"_s, u"salt"_s, u"black pepper"_s })), uR"({"items":[],"basics":["black pepper","salt","water"]})"_s);
}

TEST(PantryDocument, StoredNamesAreAListOfTextsOrUnreadable)
{
    struct Case
    {
        std::optional<QString> stored;
        std::optional<QStringList> names;
    };
    // A blank or repeated name is dropped quietly, but an entry that is not a text makes the whole
    // value unreadable, as does anything after the closing bracket. An empty list is a valid value
    // and must stay distinct from an unreadable one.
    const Case cases[] {
        { uR"(["Milk "])"_s, QStringList { u"milk"_s } },
        { uR"([])"_s, QStringList {} },
        { uR"(["eggs", "EGGS", " ", "milk"])"_s, QStringList { u"eggs"_s, u"milk"_s } },
        { uR"("salt")"_s, std::nullopt },
        { uR"(["salt", 1])"_s, std::nullopt },
        { uR"([["salt"]])"_s, std::nullopt },
        { uR"({"salt": 1})"_s, std::nullopt },
        { uR"(["salt"] ["water"])"_s, std::nullopt },
        { QString(uR"(["salt"])"_s + QChar(u'\0')), std::nullopt },
        { u""_s, std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.value_or(u"(none)"_s).toStdString());
        const std::optional<InsertionOrderedSet> names = decodePantryNames(c.stored);
        EXPECT_EQ(names ? std::optional(names->names()) : std::nullopt, c.names);
    }
    // Written in sorted order, whatever order the names came in.
    EXPECT_EQ(encodePantryNames({ u"milk"_s, u"frozen peas"_s }), uR"(["frozen peas","milk"])"_s);
}

TEST(PantryDocument, StoredDetailsAreReadWholeOrNotAtAll)
{
    struct Case
    {
        QString stored;
        std::optional<QStringList> items;
    };
    // Names are taken as stored, with their case and blanks. Each item needs a number in "a", or
    // all items are refused; "f" means frozen only as the number 1, and other values there, like
    // unknown keys, are passed over. Of two entries with the same name the last one counts.
    const Case cases[] {
        { uR"({"milk":{"a":5},"frozen peas":{"a":6,"f":1}})"_s, QStringList { u"milk 5"_s, u"frozen peas 6 frozen"_s } },
        { uR"({"Milk ":{"a":5}})"_s, QStringList { u"Milk  5"_s } },
        { uR"({"milk":{"a":5.9,"f":1.0}})"_s, QStringList { u"milk 5 frozen"_s } },
        { uR"({"milk":{"a":5,"f":true}})"_s, QStringList { u"milk 5"_s } },
        { uR"({"milk":{"a":5,"f":2}})"_s, QStringList { u"milk 5"_s } },
        { uR"({"milk":{"a":1e300}})"_s, QStringList { u"milk "_s + QString::number(maxPantryTime) } },
        { uR"({"milk":{"a":5,"note":[1,{"x":[2]}],"f":{"deep":1}}})"_s, QStringList { u"milk 5"_s } },
        { uR"({"milk":{"a":5},"milk":{"a":6}})"_s, QStringList { u"milk 6"_s } },
        { uR"({})"_s, QStringList {} },
        { uR"({"milk":{"a":"5"}})"_s, std::nullopt },
        { uR"({"milk":{"a":[5]}})"_s, std::nullopt },
        { uR"({"milk":{"f":1}})"_s, std::nullopt },
        { uR"({"milk":{"a":5},"eggs":5})"_s, std::nullopt },
        { uR"({"milk":{"a":5},"eggs":[]})"_s, std::nullopt },
        { uR"([{"a":5}])"_s, std::nullopt },
        { uR"({"milk":{"a":5})"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const std::optional<PantryItemInfo> info = decodePantryItemInfo(c.stored);
        EXPECT_EQ(info ? std::optional(itemsOf(*info)) : std::nullopt, c.items);
    }
}

TEST(PantryDocument, StoredDetailsAreWrittenCompactInTheirOrder)
{
    PantryItemInfo info;
    info.insert(u"milk"_s, { 5, false });
    info.insert(u"frozen peas"_s, { 6, true });
    // Inserting a name again replaces its value but keeps its place, so "milk" is still written
    // first, now with 7. Unlike names and documents, the details are not sorted.
    info.insert(u"milk"_s, { 7, false });
    EXPECT_EQ(encodePantryItemInfo(info), uR"({"milk":{"a":7},"frozen peas":{"a":6,"f":1}})"_s);
    EXPECT_EQ(itemsOf(*decodePantryItemInfo(encodePantryItemInfo(info))), itemsOf(info));
}

// A reader that searched the names read so far for each new one would take minutes here.
TEST(PantryDocument, StoredValuesAreReadInTimeLinearInTheirSize)
{
    // Comparing each new name with all earlier ones would take about 20 billion comparisons for
    // this many.
    constexpr int count = 200'000;
    PantryItemInfo info;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(u"item "_s + QString::number(i));
        info.insert(names.last(), { i, i % 2 == 0 });
    }
    const QString storedInfo = encodePantryItemInfo(info);
    const QString storedNames = encodePantryNames(names);
    // Started after the values are written, so only the two reads are measured. The bound is loose
    // on purpose: it must hold on slow machines and still catch quadratic time.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(decodePantryItemInfo(storedInfo)->size(), count);
    EXPECT_EQ(decodePantryNames(storedNames)->size(), count);
    EXPECT_LT(timer.elapsed(), 30'000);
}

} // namespace
} // namespace bw::pantry
