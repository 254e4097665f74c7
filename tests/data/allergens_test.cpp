/*
 * Checks how allergens are found in free text and how they are named. Detection is one
 * parameterised test run over three groups of examples: keywords that count, keywords inside a
 * phrase that means something else (a false friend), and doubtful foods that keep their warning.
 * The plain tests then hold the keyword and false-friend lists to general rules, entry by entry,
 * and bound the time for a long text. The last ones cover the two spellings of an allergen, its
 * stored key and its member name, and the name shown for a key in a given language.
 */
#include "app/data/allergens.h"

#include "app/l10n/applocalizations.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One example for detection: the text to search and the complete answer expected for it.
struct DetectionCase
{
    // Becomes the name of the test case through tagOf(), so it has to be unique within its group.
    const char *tag;
    QString text;
    // In the allergens' own order: "eggplant with egg" lists eggs before nightshades although the
    // eggplant stands first in the text.
    QStringList keys;
};

// Holds nothing itself; it ties the parameter type to the test, so that several groups can be
// instantiated over the same body. The group's name goes in front, as in "TrueHits/Detection".
class Detection : public testing::TestWithParam<DetectionCase>
{
};

// Compares whole lists, so a missing key, an extra one or a different order all fail. Where no
// keyword counts, the answer has to be an empty list.
TEST_P(Detection, FindsKeywordsOutsideTheirFalseFriends)
{
    EXPECT_EQ(allergens::detectAllergens(GetParam().text), GetParam().keys);
}

// GoogleTest accepts just letters, digits and underscores in the name of a parameterised case, so
// "gluten-free" becomes "gluten_free". Two tags of a group that differ only in a blank against a
// hyphen would end up with the same name and clash.
std::string tagOf(const testing::TestParamInfo<DetectionCase> &info)
{
    return QString::fromLatin1(info.param.tag).replace(u' ', u'_').replace(u'-', u'_').toStdString();
}

// Keywords count inside compounds, and the allergens' order decides, not the place in the text.
INSTANTIATE_TEST_SUITE_P(TrueHits,
    Detection,
    testing::Values(DetectionCase { "upper case", u"2 cups Whole MILK"_s, { u"milk"_s } },
        DetectionCase { "eggs", u"eggs"_s, { u"eggs"_s } },
        DetectionCase { "egg yolk", u"egg yolk"_s, { u"eggs"_s } },
        DetectionCase { "egg noodles", u"egg noodles"_s, { u"eggs"_s, u"wheat"_s } },
        DetectionCase { "buttermilk", u"buttermilk"_s, { u"milk"_s } },
        DetectionCase { "cheesecake", u"cheesecake"_s, { u"milk"_s, u"wheat"_s } },
        DetectionCase { "buttercream", u"buttercream"_s, { u"milk"_s } },
        DetectionCase { "milkshake", u"milkshake"_s, { u"milk"_s } },
        DetectionCase { "milk beside a false friend", u"milk or coconut milk"_s, { u"milk"_s, u"tree_nuts"_s, u"coconut"_s } },
        DetectionCase { "shortbread", u"shortbread"_s, { u"wheat"_s } },
        DetectionCase { "cornbread", u"cornbread"_s, { u"wheat"_s, u"corn"_s } },
        DetectionCase { "one keyword of two lists", u"Custard"_s, { u"milk"_s, u"eggs"_s } },
        DetectionCase { "gin", u"gin"_s, { u"alcohol"_s } },
        DetectionCase { "rum raisin", u"rum raisin"_s, { u"alcohol"_s } },
        DetectionCase { "port wine", u"port wine"_s, { u"sulfites"_s, u"alcohol"_s, u"histamine"_s } },
        DetectionCase { "green tea", u"green tea"_s, { u"caffeine"_s } },
        // One occurrence outside the false friend is enough.
        DetectionCase { "a second butter", u"peanut butter and butter"_s, { u"milk"_s, u"tree_nuts"_s, u"peanuts"_s } },
        DetectionCase { "a second egg", u"eggplant with egg"_s, { u"eggs"_s, u"nightshades"_s } },
        DetectionCase { "nothing", u""_s, {} }),
    tagOf);

// False friends are listed per allergen and silence just that one: "eggplant" gives no eggs but
// still nightshades, and "coconut milk" no milk but still tree_nuts and coconut. A longer phrase
// can bring the warning back: "buckwheat" gives nothing here, while "buckwheat flour" among the
// kept warnings gives wheat.
INSTANTIATE_TEST_SUITE_P(FalseFriends,
    Detection,
    testing::Values(DetectionCase { "eggplant", u"eggplant"_s, { u"nightshades"_s } },
        // "nut butter" is no false friend of tree nuts: a nut butter may be any nut's.
        DetectionCase { "peanut butter", u"1 tbsp peanut butter"_s, { u"tree_nuts"_s, u"peanuts"_s } },
        DetectionCase { "coconut milk", u"coconut milk"_s, { u"tree_nuts"_s, u"coconut"_s } },
        DetectionCase { "almond milk", u"almond milk"_s, { u"tree_nuts"_s } },
        DetectionCase { "butternut squash", u"butternut squash"_s, {} },
        DetectionCase { "cream of tartar", u"cream of tartar"_s, {} },
        DetectionCase { "swiss chard in capitals", u"Swiss Chard"_s, {} },
        DetectionCase { "water chestnuts", u"water chestnuts"_s, {} },
        DetectionCase { "sweet potatoes", u"sweet potatoes"_s, {} },
        DetectionCase { "lemongrass", u"lemongrass"_s, {} },
        DetectionCase { "buckwheat", u"buckwheat"_s, {} },
        DetectionCase { "fresh ginger", u"fresh ginger"_s, {} },
        DetectionCase { "extra virgin olive oil", u"extra virgin olive oil"_s, {} },
        DetectionCase { "chicken drumsticks", u"chicken drumsticks"_s, {} },
        DetectionCase { "teaspoon", u"1 teaspoon salt"_s, {} },
        DetectionCase { "steamed rice", u"steamed rice"_s, {} },
        DetectionCase { "nutmeg", u"nutmeg"_s, {} },
        DetectionCase { "bread crumbs", u"bread crumbs"_s, { u"wheat"_s } },
        DetectionCase { "graham crackers", u"graham crackers"_s, { u"wheat"_s } },
        DetectionCase { "portobello mushrooms", u"portobello mushrooms"_s, { u"mushrooms"_s } },
        DetectionCase { "peppercorns", u"peppercorns"_s, { u"salicylates"_s } },
        DetectionCase { "champagne", u"champagne"_s, { u"alcohol"_s, u"histamine"_s } },
        DetectionCase { "cherry tomatoes", u"cherry tomatoes"_s, { u"nightshades"_s, u"salicylates"_s } },
        DetectionCase { "pineapple", u"pineapple"_s, { u"latex_foods"_s, u"salicylates"_s } },
        DetectionCase { "goat cheese", u"goat cheese"_s, { u"milk"_s, u"red_meat"_s } }),
    tagOf);

// Foods that may hold the allergen, or cases that are not certain, keep their warning.
INSTANTIATE_TEST_SUITE_P(KeptWarnings,
    Detection,
    testing::Values(DetectionCase { "veggie", u"veggie burger"_s, { u"eggs"_s } },
        DetectionCase { "corned beef", u"corned beef"_s, { u"corn"_s, u"red_meat"_s } },
        DetectionCase { "cornflour", u"cornflour"_s, { u"wheat"_s, u"corn"_s } },
        DetectionCase { "corn flour", u"corn flour"_s, { u"wheat"_s, u"corn"_s } },
        DetectionCase { "buckwheat flour", u"buckwheat flour"_s, { u"wheat"_s } },
        DetectionCase { "chamomile tea", u"chamomile tea"_s, { u"caffeine"_s } },
        DetectionCase { "truffle", u"truffle"_s, { u"chocolate"_s, u"mushrooms"_s } },
        DetectionCase { "wine vinegar", u"red wine vinegar"_s, { u"sulfites"_s, u"alcohol"_s, u"histamine"_s } },
        DetectionCase { "sherry vinegar", u"sherry vinegar"_s, { u"alcohol"_s, u"histamine"_s } },
        DetectionCase { "root beer", u"root beer"_s, { u"alcohol"_s, u"histamine"_s } },
        DetectionCase { "rice noodles", u"rice noodles"_s, { u"wheat"_s } },
        DetectionCase { "corn tortillas", u"corn tortillas"_s, { u"wheat"_s, u"corn"_s } },
        DetectionCase { "rice cakes", u"rice cakes"_s, { u"wheat"_s } },
        DetectionCase { "pasta sauce", u"pasta sauce"_s, { u"wheat"_s } },
        DetectionCase { "gluten-free", u"gluten-free"_s, { u"gluten"_s } },
        DetectionCase { "ground pepper", u"ground pepper"_s, { u"nightshades"_s, u"salicylates"_s } },
        DetectionCase { "lemon pepper", u"lemon pepper"_s, { u"nightshades"_s, u"citrus"_s, u"salicylates"_s } },
        DetectionCase { "pearl barley", u"pearl barley"_s, { u"gluten"_s, u"fodmap"_s } },
        DetectionCase { "banana leaf", u"banana leaf"_s, { u"banana"_s, u"latex_foods"_s } }),
    tagOf);

// Guards against a false friend that swallows a keyword of its own allergen, or that keyword's
// plain plural, which would leave the keyword without effect when it stands alone.
TEST(Allergens, EveryKeywordAloneOrPluralGivesItsAllergen)
{
    for (Allergen allergen : allergens::all()) {
        const QString key = allergens::storedKey(allergen);
        for (QStringView keyword : allergens::keywords(allergen)) {
            // Asks for contains() and not for equality, since a word can belong to several
            // allergens: "custard" gives both milk and eggs.
            EXPECT_TRUE(allergens::detectAllergens(keyword).contains(key)) << keyword.toString().toStdString();
            EXPECT_TRUE(allergens::detectAllergens(QString(keyword + u"s"_s)).contains(key)) << keyword.toString().toStdString();
        }
    }
}

// Every "swiss" but the last lies inside the milk's last false friend, and each is checked: quadratic
// work would take minutes here.
TEST(Allergens, ReadALongTextOfFalseFriendsInLinearTime)
{
    // 520,005 characters: 40,000 times the 13 of the phrase, then the 5 of a bare "swiss". Milk
    // can come from that last word alone, so the expected answer also shows that the search went
    // on to the end of the text.
    const QString text = u"swiss chard, "_s.repeated(40000) + u"swiss"_s;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(allergens::detectAllergens(text), QStringList { u"milk"_s });
    // elapsed() counts milliseconds, so the limit is ten seconds: a coarse bound that tells linear
    // work from quadratic, not a measure of speed.
    EXPECT_LT(timer.elapsed(), 10000);
}

// A false friend that holds none of its allergen's keywords would take nothing back: a slip in copying.
TEST(Allergens, EveryFalseFriendHoldsAKeywordOfItsAllergen)
{
    for (Allergen allergen : allergens::all()) {
        const QList<QStringView> &keywords = allergens::keywords(allergen);
        for (QStringView phrase : allergens::falseFriends(allergen)) {
            // contains() respects letter case here, so a phrase has to be written in the same case
            // as the keyword it holds. The milk's "swiss chard", for example, passes through
            // "swiss".
            EXPECT_TRUE(std::any_of(keywords.begin(), keywords.end(), [phrase](QStringView keyword) { return phrase.contains(keyword); }))
                << allergens::storedKey(allergen).toStdString() << ": " << phrase.toString().toStdString();
        }
    }
}

// The stored key is in snake case and the member name in camel case. Each reader takes its own
// spelling, letter case included, and answers nullopt to the other one: "treeNuts" is no key and
// "tree_nuts" no member name.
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
        // Reading back also proves the spellings distinct: if two allergens shared a key,
        // fromKey() could return just one of them and the check would fail for the other.
        EXPECT_EQ(allergens::fromKey(allergens::storedKey(allergen)), allergen);
        EXPECT_EQ(allergens::fromMemberName(allergens::memberName(allergen)), allergen);
    }
}

// A key outside the known set, such as "kale", comes back as it is, so a caller still has a text
// to show for it.
TEST(Allergens, NameKnownKeysInTheLanguageAndOthersByThemselves)
{
    const auto english = lookupAppLocalizations(u"en");
    const auto german = lookupAppLocalizations(u"de");
    EXPECT_EQ(allergens::localizedNameOfKey(u"milk"_s, *english), u"Milk/Dairy"_s);
    EXPECT_EQ(allergens::localizedNameOfKey(u"tree_nuts"_s, *english), u"Tree Nuts"_s);
    // Compared with the German message itself, so a reworded translation does not break this line;
    // the English names above are fixed as literals.
    EXPECT_EQ(allergens::localizedNameOfKey(u"eggs"_s, *german), german->allergenEggs());
    EXPECT_EQ(allergens::localizedNameOfKey(u"kale"_s, *english), u"kale"_s);
}

} // namespace
} // namespace bw
