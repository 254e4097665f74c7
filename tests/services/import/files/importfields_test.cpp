/*
 * Pins how loose text from recipe files becomes minutes, tags, a course, a step without its number
 * and a yes or no for web links. The minutes cases run through one parameterised test, each row
 * pairing a text with the whole minutes, or the nothing, it must give. The tag and course tests
 * hand in a list that the called function changes, so they check what the list holds afterwards.
 */
#include "app/services/import/files/readers/importfields.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

struct MinutesCase
{
    QString text;
    std::optional<int> minutes;
};

class Minutes : public ::testing::TestWithParam<MinutesCase>
{
};

TEST_P(Minutes, ReadWhatATimeFieldHolds)
{
    // The text goes into the failure message because the generated test names carry only an index.
    EXPECT_EQ(ImportFields::minutes(GetParam().text), GetParam().minutes) << GetParam().text.toStdString();
}

// Fractions of a minute round: "1,5" is 1.5 and gives 2. Days count 24 hours, so P1DT2H is 1440 +
// 120 = 1560. A clock form wins over words after it: "about 1:15 total, 2 hours" is 75, with the 2
// hours not added. Zero, a bare number without a time unit beside other words, and 600000 give
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases,
    Minutes,
    ::testing::Values(MinutesCase { u"45"_s, 45 },
        MinutesCase { u"1,5"_s, 2 },
        MinutesCase { u"90.0"_s, 90 },
        MinutesCase { u"0"_s, std::nullopt },
        MinutesCase { u"0:00"_s, std::nullopt },
        MinutesCase { u"600000"_s, std::nullopt },
        MinutesCase { u"PT45M"_s, 45 },
        MinutesCase { u"PT0.75H"_s, 45 },
        MinutesCase { u"P1DT2H"_s, 1560 },
        MinutesCase { u"1 h 30"_s, 90 },
        MinutesCase { u"1h30"_s, 90 },
        MinutesCase { u"1 hour 30 minutes"_s, 90 },
        MinutesCase { u"1½ hours"_s, 90 },
        MinutesCase { u"1 1/2 hrs"_s, 90 },
        MinutesCase { u"2 hrs 15 mins"_s, 135 },
        MinutesCase { u"3 jours"_s, 4320 },
        MinutesCase { u"20 Minuten"_s, 20 },
        MinutesCase { u"½ hour"_s, 30 },
        MinutesCase { u"about 1:15 total, 2 hours"_s, 75 },
        MinutesCase { u"Serves 4"_s, std::nullopt },
        MinutesCase { u"1/0 hours"_s, std::nullopt },
        MinutesCase { u"   "_s, std::nullopt },
        MinutesCase { QString(201, u'5'), std::nullopt }));

TEST(ImportFields, NoTextHasNoMinutes)
{
    EXPECT_EQ(ImportFields::minutes(std::nullopt), std::nullopt);
}

TEST(ImportFields, AddTagKeepsTheFirstSpellingOfOneLineTags)
{
    QStringList tags = { u"vegan"_s };
    // The zero-width space and the capital do not make a new tag, so the list stays as it was. A
    // text of nothing but such characters adds no tag.
    ImportFields::addTag(tags, u"Vegan\u200B"_s);
    EXPECT_EQ(tags, QStringList { u"vegan"_s });
    ImportFields::addTag(tags, u"Quick  and   easy"_s);
    ImportFields::addTag(tags, u" \u200B "_s);
    ImportFields::addTag(tags, std::nullopt);
    EXPECT_EQ(tags, (QStringList { u"vegan"_s, u"Quick and easy"_s }));
}

TEST(ImportFields, CourseFromDropsOnlyTheWordsOfTheChosenCourse)
{
    QStringList tags;
    EXPECT_EQ(ImportFields::courseFrom({ u"Dessert"_s, u"Italian"_s }, tags), u"dessert"_s);
    EXPECT_EQ(tags, QStringList { u"Italian"_s });

    // "Starter" chooses appetizer but stays a tag, since it is not the course's own word; "Main
    // dishes" below is used up by main.
    QStringList starter;
    EXPECT_EQ(ImportFields::courseFrom({ u"Starter"_s }, starter), u"appetizer"_s);
    EXPECT_EQ(starter, QStringList { u"Starter"_s });

    QStringList two;
    EXPECT_EQ(ImportFields::courseFrom({ u"Main dishes"_s, u"Side"_s }, two), u"main"_s);
    EXPECT_EQ(two, QStringList { u"Side"_s });
}

TEST(ImportFields, StepNumbersAndWebLinks)
{
    EXPECT_EQ(ImportFields::withoutStepNumber(u"2) Stir"_s), u"Stir"_s);
    EXPECT_EQ(ImportFields::withoutStepNumber(u"Step 3: Bake"_s), u"Bake"_s);
    // A number whose dot leads into another digit is an amount, so the line must stay whole.
    EXPECT_EQ(ImportFields::withoutStepNumber(u"1.5 cups flour"_s), u"1.5 cups flour"_s);
    EXPECT_TRUE(ImportFields::isWebLink(u" HTTPS://example.org/r"_s));
    EXPECT_FALSE(ImportFields::isWebLink(u"example.org/r"_s));
    EXPECT_FALSE(ImportFields::isWebLink(u"http://"_s));
    EXPECT_FALSE(ImportFields::isWebLink(std::nullopt));
}

} // namespace
} // namespace bw::fileimport
