/*
 * Pins down the table of food additives and the two ways into it. The first tests walk the whole
 * table: how many rows carry which level, how a name ends in the number of its key, and which rows
 * share a note. The later ones go through lookupAdditive(), which takes one tag, and
 * getAdditives(), which takes a list and gives back the known ones. Counts and shared notes are
 * written out here, so adding or removing a row means changing the numbers too.
 */
#include "app/data/additives.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

// GoogleTest finds this by argument-dependent lookup when a check on a level fails, and prints the
// level's text in place of a raw value. It has to stay in bw, the enum's namespace; inside the
// unnamed namespace below it would not be found.
void PrintTo(AdditiveConcernLevel level, std::ostream *out)
{
    *out << toString(level).toStdString();
}

namespace {

TEST(AdditiveTableTest, HoldsEveryKeyOnceWithItsLevel)
{
    // A level's first ++ starts from the zero that operator[] inserts. The three counts add up to
    // the table, 64 + 32 + 23 = 119, so no row can carry some other level.
    QMap<AdditiveConcernLevel, int> counts;
    for (const AdditiveInfo &info : additiveTable()) {
        ++counts[info.level];
    }
    EXPECT_EQ(additiveTable().size(), 119);
    EXPECT_EQ(counts.value(AdditiveConcernLevel::Safe), 64);
    EXPECT_EQ(counts.value(AdditiveConcernLevel::Moderate), 32);
    EXPECT_EQ(counts.value(AdditiveConcernLevel::Caution), 23);
}

// A key is what a product database writes; the name shows the same E-number, its letter kept lower case.
TEST(AdditiveTableTest, EveryNameEndsInTheENumberOfItsKey)
{
    static const QRegularExpression keyShape(u"^en:e[0-9]+[a-z]?$"_s);
    for (auto row = additiveTable().cbegin(); row != additiveTable().cend(); ++row) {
        SCOPED_TRACE(row.key().toStdString());
        EXPECT_TRUE(keyShape.match(row.key()).hasMatch());
        // sliced(4) drops "en:e", so the key "en:e150a" asks for a name ending in " (E150a)".
        const QString suffix = u" (E"_s + row.key().sliced(4) + u")"_s;
        EXPECT_TRUE(row->name.endsWith(suffix)) << row->name.toStdString();
        // A name made of the suffix alone would pass endsWith() with no text in front of the
        // number.
        EXPECT_GT(row->name.size(), suffix.size());
        EXPECT_FALSE(row->description.isEmpty());
        EXPECT_EQ(row->description, row->description.trimmed());
    }
}

// Closely related additives share one note; any other repeat would be a row copied by mistake.
TEST(AdditiveTableTest, OnlyRelatedAdditivesShareANote)
{
    QMap<QString, QStringList> keysByNote;
    for (auto row = additiveTable().cbegin(); row != additiveTable().cend(); ++row) {
        keysByNote[row->description].append(row.key());
    }
    QList<QStringList> shared;
    // Taken by value because sort() changes the list.
    for (QStringList keys : keysByNote) {
        if (keys.size() > 1) {
            keys.sort();
            shared.append(keys);
        }
    }
    // The map runs in the order of the notes' text; sorting by keys makes the result independent
    // of their wording. Keys compare as text, so "en:e1412" comes before "en:e251".
    std::sort(shared.begin(), shared.end());
    const QList<QStringList> expected {
        { u"en:e122"_s, u"en:e124"_s },
        { u"en:e1412"_s, u"en:e1420"_s },
        { u"en:e251"_s, u"en:e252"_s },
        { u"en:e331"_s, u"en:e332"_s },
    };
    EXPECT_EQ(shared, expected);
}

TEST(AdditiveTableTest, LooksUpTheWholeTagLowerCasedAndNothingElse)
{
    struct Case
    {
        QString tag;
        std::optional<QString> name;
    };
    const Case cases[] = {
        { u"en:e330"_s, u"Citric Acid (E330)"_s },
        { u"EN:E330"_s, u"Citric Acid (E330)"_s },
        { u"en:E330"_s, u"Citric Acid (E330)"_s },
        { u"en:e150A"_s, u"Plain Caramel (E150a)"_s },
        { u"EN:E472E"_s, u"DATEM - Diacetyl Tartaric Acid Esters of Mono- and Diglycerides (E472e)"_s },
        // No prefix is added and no blank trimmed.
        { u"e330"_s, std::nullopt },
        { u"en:e330 "_s, std::nullopt },
        { u" en:e330"_s, std::nullopt },
        { u"fr:e330"_s, std::nullopt },
        // A bare number whose table rows all carry a letter.
        { u"en:e150"_s, std::nullopt },
        { u"en:e999"_s, std::nullopt },
        { QString(), std::nullopt },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.tag.toStdString());
        const std::optional<AdditiveInfo> found = lookupAdditive(testCase.tag);
        EXPECT_EQ(found.has_value(), testCase.name.has_value());
        // A difference in presence is already reported above; testing both keeps an empty optional
        // from being read.
        if (found && testCase.name) {
            EXPECT_EQ(found->name, *testCase.name);
        }
    }
    const std::optional<AdditiveInfo> carrageenan = lookupAdditive(u"en:e407"_s);
    ASSERT_TRUE(carrageenan);
    EXPECT_EQ(carrageenan->description, u"Thickener from red seaweed. Controversial — some research links it to gut inflammation."_s);
    EXPECT_EQ(carrageenan->level, AdditiveConcernLevel::Moderate);
}

// getAdditives() drops unknown tags, keeps the order of the input and does not merge repeats:
// "EN:E250" and "en:e250" both come back, each in the spelling it was given.
TEST(AdditiveTableTest, GivesTheKnownTagsInTheirOrderWithTheirOwnText)
{
    struct Case
    {
        const char *what;
        QStringList tags;
        QList<std::pair<QString, QString>> tagsAndNames;
    };
    const Case cases[] = {
        { "no tags", {}, {} },
        { "an unknown tag between two known ones",
            { u"en:e330"_s, u"en:e999"_s, u"en:e250"_s },
            { { u"en:e330"_s, u"Citric Acid (E330)"_s }, { u"en:e250"_s, u"Sodium Nitrite (E250)"_s } } },
        { "a tag twice, in two letter cases",
            { u"EN:E250"_s, u"en:e330"_s, u"en:e250"_s },
            { { u"EN:E250"_s, u"Sodium Nitrite (E250)"_s }, { u"en:e330"_s, u"Citric Acid (E330)"_s }, { u"en:e250"_s, u"Sodium Nitrite (E250)"_s } } },
        { "no known tag", { u"en:e999"_s, u"e330"_s }, {} },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        QList<std::pair<QString, QString>> tagsAndNames;
        for (const TaggedAdditive &additive : getAdditives(testCase.tags)) {
            tagsAndNames.append({ additive.tag, additive.info.name });
        }
        EXPECT_EQ(tagsAndNames, testCase.tagsAndNames);
    }
}

TEST(AdditiveTableTest, ConcernLevelsPrintAsTypeAndMember)
{
    EXPECT_EQ(toString(AdditiveConcernLevel::Safe), u"AdditiveConcernLevel.safe"_s);
    EXPECT_EQ(toString(AdditiveConcernLevel::Moderate), u"AdditiveConcernLevel.moderate"_s);
    EXPECT_EQ(toString(AdditiveConcernLevel::Caution), u"AdditiveConcernLevel.caution"_s);
}

} // namespace
} // namespace bw
