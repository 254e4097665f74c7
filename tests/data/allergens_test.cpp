#include "app/data/allergens.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct DetectionCase
{
    const char *tag;
    QString text;
    QStringList keys;
};

class Detection : public testing::TestWithParam<DetectionCase>
{
};

TEST_P(Detection, FindsKeywordsAnywhereInTheLowerCasedText)
{
    EXPECT_EQ(allergens::detectAllergens(GetParam().text), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Texts,
    Detection,
    testing::Values(DetectionCase { "upper case", u"2 cups Whole MILK"_s, { u"milk"_s } },
        // The allergens' order decides, not the place in the text.
        DetectionCase { "list order", u"1 tbsp peanut butter"_s, { u"milk"_s, u"tree_nuts"_s, u"peanuts"_s } },
        DetectionCase { "one keyword of two lists", u"Custard"_s, { u"milk"_s, u"eggs"_s } },
        DetectionCase { "inside a word", u"eggplant"_s, { u"eggs"_s, u"nightshades"_s } },
        DetectionCase { "two-word key", u"almond milk"_s, { u"milk"_s, u"tree_nuts"_s } },
        DetectionCase { "nothing", u""_s, {} }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').replace(u'-', u'_').toStdString(); });

TEST(Allergens, ReadKeysAndMemberNamesExactly)
{
    EXPECT_EQ(allergens::all().size(), allergenCount);
    EXPECT_EQ(allergens::fromKey(u"tree_nuts"), Allergen::TreeNuts);
    EXPECT_EQ(allergens::fromKey(u"treeNuts"), std::nullopt);
    EXPECT_EQ(allergens::fromKey(u"Milk"), std::nullopt);
    EXPECT_EQ(allergens::fromMemberName(u"treeNuts"), Allergen::TreeNuts);
    EXPECT_EQ(allergens::fromMemberName(u"tree_nuts"), std::nullopt);
    EXPECT_EQ(allergens::storedKey(Allergen::RedMeat), u"red_meat"_s);
    EXPECT_EQ(allergens::memberName(Allergen::LatexFoods), u"latexFoods"_s);
    // Every value answers to its own key and member name.
    for (Allergen allergen : allergens::all()) {
        EXPECT_EQ(allergens::fromKey(allergens::storedKey(allergen)), allergen);
        EXPECT_EQ(allergens::fromMemberName(allergens::memberName(allergen)), allergen);
    }
}

TEST(Allergens, NameKnownKeysInTheLanguageAndOthersByThemselves)
{
    const auto english = lookupAppLocalizations(u"en");
    const auto german = lookupAppLocalizations(u"de");
    EXPECT_EQ(allergens::localizedNameOfKey(u"milk"_s, *english), u"Milk/Dairy"_s);
    EXPECT_EQ(allergens::localizedNameOfKey(u"tree_nuts"_s, *english), u"Tree Nuts"_s);
    EXPECT_EQ(allergens::localizedNameOfKey(u"eggs"_s, *german), german->allergenEggs());
    EXPECT_EQ(allergens::localizedNameOfKey(u"kale"_s, *english), u"kale"_s);
}

} // namespace
} // namespace bw
