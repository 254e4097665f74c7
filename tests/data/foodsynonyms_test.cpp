/*
 * Checks the two uses of the synonym groups. canonicalizeFoodText rewrites known names inside a
 * longer text, while foodSearchVariants widens one search term to the other names of its group.
 * Both fold case and accents first, and both depend on the canonical name standing first in its
 * group.
 */
#include "app/data/foodsynonyms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(FoodSynonymGroupsTest, Holds56GroupsWithTheCanonicalNameFirst)
{
    const QList<QStringList> &groups = foodSynonymGroups();
    // Ends the test on a wrong size, so that first() and last() are not called on an empty list.
    ASSERT_EQ(groups.size(), 56);
    EXPECT_EQ(groups.first(), (QStringList { u"scallion"_s, u"green onion"_s, u"spring onion"_s }));
    EXPECT_EQ(groups.last(), (QStringList { u"chili"_s, u"chilli"_s, u"chile"_s }));
}

struct TextCase
{
    const char *rule;
    QString text;
    QString expected;
};

TEST(CanonicalizeFoodTextTest, ReplacesEveryKnownNameByItsCanonicalName)
{
    // The result is folded as a whole, even around words that are not replaced: "Aubergines and
    // rice" comes back without its capital. White space is kept, so "spring  onion" with two
    // blanks does not match the key with one.
    const TextCase cases[] = {
        { "a plural with a capital, other words untouched", u"Aubergines and rice"_s, u"eggplant and rice"_s },
        { "the longer two-word key wins", u"FRESH Coriander, chopped"_s, u"cilantro, chopped"_s },
        { "a key inside a word stays", u"popcorn at no extra cost"_s, u"popcorn at no extra cost"_s },
        { "a hyphen is not a letter", u"Maize-fed chicken"_s, u"corn-fed chicken"_s },
        { "a key never splits a longer one", u"Corn starch"_s, u"cornstarch"_s },
        { "white space is not collapsed", u"spring  onion"_s, u"spring  onion"_s },
        { "a canonical name in its plural", u"Shrimps and prawns"_s, u"shrimp and shrimp"_s },
        { "accents are folded", u"Courgétte"_s, u"zucchini"_s },
        { "every occurrence is replaced", u"rocket, rocket"_s, u"arugula, arugula"_s },
        { "a text without names is only folded", u"Crème Brûlée"_s, u"creme brulee"_s },
    };
    for (const TextCase &testCase : cases) {
        // Names the rule in the failure message, since the cases share one assertion.
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(canonicalizeFoodText(testCase.text), testCase.expected);
    }
}

struct VariantsCase
{
    const char *rule;
    QString term;
    QStringList expected;
};

TEST(FoodSearchVariantsTest, StartsWithTheTermThenItsGroupInOrder)
{
    // The folded term leads even when it is no group member, as "aubergines" does, and the group
    // follows in its own order. A term that is a member is not listed twice: "rocket" gives two
    // names, not three. Unlike the rewriting above, the search collapses white space before the
    // lookup.
    const VariantsCase cases[] = {
        { "a variant", u"Rocket"_s, { u"rocket"_s, u"arugula"_s } },
        { "a canonical name", u"arugula"_s, { u"arugula"_s, u"rocket"_s } },
        { "white space is collapsed", u"  Spring \t Onion "_s, { u"spring onion"_s, u"scallion"_s, u"green onion"_s } },
        { "a plural key", u"Aubergines"_s, { u"aubergines"_s, u"eggplant"_s, u"aubergine"_s, u"brinjal"_s } },
        { "an es plural found by singularising", u"Garbanzoes"_s, { u"garbanzoes"_s, u"chickpea"_s, u"garbanzo bean"_s, u"garbanzo"_s } },
        { "a word ending in ss is never shortened", u"coss"_s, { u"coss"_s } },
        { "a term in no group", u"Quinoas"_s, { u"quinoas"_s } },
    };
    // Comparing whole lists makes the order and the absence of repeats part of the check.
    for (const VariantsCase &testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(foodSearchVariants(testCase.term), testCase.expected);
    }
}

} // namespace
} // namespace bw
