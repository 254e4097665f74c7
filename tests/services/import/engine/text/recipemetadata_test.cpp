/*
 * Checks which lines of a recipe text are read as facts such as servings and times, which are kept
 * as notes and which are refused. Each test runs a table of lines through extractMetadata() and
 * compares the whole result, so a stray note or time fails as much as a missing one. The same line
 * can be judged differently by where it stands, which is why each case carries one of three shared
 * option sets. Small builders keep the expected results short.
 */
#include "app/services/import/engine/text/recipemetadata.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw::recipetext {

// Stands outside the unnamed namespace, in the namespace of its type, where GoogleTest finds it by
// argument-dependent lookup and prints the fields of a failed comparison.
void PrintTo(const MetadataResult &result, std::ostream *out)
{
    // A missing number prints as "null", so it can be told from a real 0.
    const auto number = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("null"); };
    *out << "{notes [" << result.notes.join(u" / "_qs).toStdString() << "], total " << number(result.totalMinutes) << ", servings "
         << result.metadata.servings.value_or(u"null"_qs).toStdString() << ", prep " << number(result.metadata.prepTimeMinutes) << ", cook "
         << number(result.metadata.cookTimeMinutes) << "}";
}

namespace {

using namespace Qt::StringLiterals;

// The defaults describe a line that comes before the recipe's content.
constexpr MetadataOptions headerZone {};
// Designated initialisers must keep the order in which the members are declared.
constexpr MetadataOptions afterContent { .contentBegun = true, .section = Section::Ingredients };
constexpr MetadataOptions inMethod { .contentBegun = true, .section = Section::Instructions };

// Takes the common facts first and the rarer total and notes last, then puts them into the order
// of the result type. An argument of {} means a missing value, for the servings too, and not an
// empty text.
MetadataResult facts(std::optional<QString> servings, std::optional<int> prep, std::optional<int> cook, std::optional<int> total = {}, QStringList notes = {})
{
    return { std::move(notes), total, Metadata { std::move(servings), prep, cook } };
}

// The line is kept word for word as a note while no servings and no times are set.
MetadataResult noteOnly(const QString &note)
{
    return { { note }, std::nullopt, {} };
}

struct MetadataCase
{
    QString line;
    MetadataOptions options;
    // Empty means the line is no metadata at all, which differs from a result that holds nothing
    // but a note.
    std::optional<MetadataResult> expected;
};

TEST(ExtractMetadata, ReadsServingsAndTimesOfFactLines)
{
    // Hours and minutes are added up, so "1 hour 15 minutes" is 75. An active time of 5 does not
    // replace a stated preparation time of 15. A time without a label, as in "Serves 4, 30
    // minutes", becomes the total. A remark such as "Easy" after a fact is accepted but leaves no
    // trace in the result.
    const std::vector<MetadataCase> cases {
        { u"Prep: 10 min | Cook: 20 min | Serves 4"_s, headerZone, facts(u"4"_s, 10, 20) },
        { u"Prep: 10 min | Cook: 20 min | Serves 4"_s, afterContent, facts(u"4"_s, 10, 20) },
        { u"Total time: 1 hour 15 minutes"_s, headerZone, facts({}, {}, {}, 75) },
        { u"Ready in 45 minutes"_s, headerZone, facts({}, {}, {}, 45) },
        // Active time stands in for a missing preparation time.
        { u"Hands-on time: 20 min"_s, headerZone, facts({}, 20, {}) },
        { u"Prep 15 min • Active 5 min"_s, headerZone, facts({}, 15, {}) },
        { u"🥣 Serves 4"_s, headerZone, facts(u"4"_s, {}, {}) },
        { u"- Makes 12 cookies"_s, headerZone, facts(u"12"_s, {}, {}) },
        { u"Serves 4, 30 minutes"_s, headerZone, facts(u"4"_s, {}, {}, 30) },
        { u"Serves 4 | 45 minutes"_s, headerZone, facts(u"4"_s, {}, {}, 45) },
        { u"Yield: 6-8 servings"_s, afterContent, facts(u"6-8"_s, {}, {}) },
        { u"Prep 10 min • Difficulty: easy"_s, headerZone, facts({}, 10, {}) },
        { u"Prep 10 min • Easy"_s, headerZone, facts({}, 10, {}) },
        { u"**Cook time:** 1 hr 10 mins"_s, headerZone, facts({}, {}, 70) },
    };
    for (const MetadataCase &c : cases)
        EXPECT_EQ(extractMetadata(c.line, c.options), c.expected) << c.line.toStdString();
}

TEST(ExtractMetadata, ReadsServingsInOtherLanguagesAndLabels)
{
    // What follows the label decides: "Serving: 4" is a count, while "Serving: 1 slice" describes
    // a portion and stays a note. Ranges keep both ends, as in "4-6", and brackets round the whole
    // line do no harm.
    const std::vector<MetadataCase> cases {
        { u"Für 4 Personen"_s, afterContent, facts(u"4"_s, {}, {}) },
        { u"Pour 6 personnes"_s, afterContent, facts(u"6"_s, {}, {}) },
        { u"(para 4-6 personas)"_s, afterContent, facts(u"4-6"_s, {}, {}) },
        { u"Portionen: 6"_s, afterContent, facts(u"6"_s, {}, {}) },
        { u"2人分"_s, headerZone, facts(u"2"_s, {}, {}) },
        // A bare count with a people word says servings only before the recipe's content.
        { u"4 Personen"_s, headerZone, facts(u"4"_s, {}, {}) },
        { u"4 Personen"_s, afterContent, std::nullopt },
        { u"Serving: 4"_s, afterContent, facts(u"4"_s, {}, {}) },
        { u"Servings: 4"_s, afterContent, facts(u"4"_s, {}, {}) },
        { u"Portion: 2-3"_s, afterContent, facts(u"2-3"_s, {}, {}) },
        { u"Serving size: 1 cup"_s, afterContent, noteOnly(u"Serving size: 1 cup"_s) },
        { u"Serving: 1 slice"_s, afterContent, noteOnly(u"Serving: 1 slice"_s) },
    };
    for (const MetadataCase &c : cases)
        EXPECT_EQ(extractMetadata(c.line, c.options), c.expected) << c.line.toStdString();
}

TEST(ExtractMetadata, KeepsQuantitiesAndOtherTimesAsNotes)
{
    // A measured amount is no number of servings, so "Makes 2 cups" sets none. In the last row
    // just the resting time goes to the notes; the preparation time beside it is still read as 10.
    const std::vector<MetadataCase> cases {
        { u"Makes 2 cups"_s, headerZone, noteOnly(u"Makes 2 cups"_s) },
        { u"Chilling time: 2 hours"_s, headerZone, noteOnly(u"Chilling time: 2 hours"_s) },
        { u"Chilling time: 2 hours"_s, afterContent, noteOnly(u"Chilling time: 2 hours"_s) },
        // In the method the same line is a step.
        { u"Chilling time: 2 hours"_s, inMethod, std::nullopt },
        { u"Prep: 10 min | Resting time: 1 hour"_s, headerZone, facts({}, 10, {}, {}, { u"Resting time: 1 hour"_s }) },
    };
    for (const MetadataCase &c : cases)
        EXPECT_EQ(extractMetadata(c.line, c.options), c.expected) << c.line.toStdString();
}

TEST(ExtractMetadata, RefusesStepsIngredientsAndProse)
{
    // Punctuation and position separate facts from steps: "Cook 20 minutes" is a fact before the
    // content, but the same words with a full stop are a sentence. A list number, an amount with
    // an ingredient or a label without a value is refused as well. The last row is 13 + 148 = 161
    // characters long and is refused although it opens with a valid fact.
    const std::vector<MetadataCase> cases {
        // A bare cooking verb with a time is a fact only in the header zone, and never for baking.
        { u"Cook 20 minutes"_s, headerZone, facts({}, {}, 20) },
        { u"Cook 20 minutes"_s, afterContent, std::nullopt },
        { u"Cook 20 minutes."_s, headerZone, std::nullopt },
        { u"Cook 20 min."_s, headerZone, facts({}, {}, 20) }, // the full stop of an abbreviation ends no sentence
        { u"Bake 30 minutes"_s, headerZone, std::nullopt },
        { u"Bake 30 minutes."_s, headerZone, std::nullopt },
        { u"Cook the pasta for 10 minutes, then drain."_s, headerZone, std::nullopt },
        { u"Serves 4 as a main course with rice and a green salad, or 6 as a starter"_s, afterContent, std::nullopt },
        { u"2 cups flour"_s, headerZone, std::nullopt },
        { u"1. Prep the vegetables, 10 min"_s, headerZone, std::nullopt },
        { u"Difficulty: easy"_s, headerZone, std::nullopt },
        { u"Easy • Prep 10 min"_s, headerZone, std::nullopt }, // a remark counts only after a fact
        { u"Prep time"_s, headerZone, std::nullopt },
        { u""_s, headerZone, std::nullopt },
        { u"Prep: 10 min "_s + QString(148, u'x'), headerZone, std::nullopt }, // 161 characters
    };
    for (const MetadataCase &c : cases)
        EXPECT_EQ(extractMetadata(c.line, c.options), c.expected) << c.line.toStdString();
}

} // namespace
} // namespace bw::recipetext
