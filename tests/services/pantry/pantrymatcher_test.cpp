/*
 * Feeds ingredient lines to PantryMatcher and checks how they are judged against a list of basics
 * and a list of pantry items. Lines reach the matcher through ingredientKeyFor, which turns free
 * text into a key, so a failure here can come from parsing as well as from matching. The first
 * test covers the verdict on a line, the second the pantry names credited to it, and the third the
 * foods still lacking when a line offers alternatives.
 */
#include "app/services/pantry/pantrymatcher.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::pantry {

// GoogleTest finds this overload by argument-dependent lookup, so it stays in the enum's namespace
// and outside the unnamed one below. With it a failed comparison prints a word such as Covered
// instead of a raw value.
void PrintTo(IngredientCover cover, std::ostream *out)
{
    // Indexed by the enumerator's numeric value, so the order has to follow the enum. An
    // enumerator added at its end needs an entry here, or the lookup reads past the array.
    static const char *const names[] = { "Basic", "Ignored", "Covered", "Missing" };
    *out << names[int(cover)];
}

namespace {

const QStringList defaultBasics { u"water"_s, u"salt"_s, u"black pepper"_s };

struct CoverCase
{
    QStringList basics;
    QStringList items;
    QString line;
    IngredientCover cover;
};

TEST(PantryMatcherTest, CoversWhereACookWouldAgree)
{
    using enum IngredientCover;
    // Rows read basics, pantry items, recipe line, expected cover. Mirrored rows show that cover
    // is not symmetric: held lemon covers lemon juice, but held lemon juice does not cover lemon.
    const CoverCase cases[] = {
        // A more general pantry food serves, unless a modifier makes the recipe's another food.
        { {}, { u"pepper"_s }, u"black pepper"_s, Covered },
        { {}, { u"pepper"_s }, u"bell pepper"_s, Missing },
        { {}, { u"pepper"_s }, u"red pepper"_s, Missing },
        { {}, { u"black pepper"_s }, u"pepper"_s, Covered },
        { {}, { u"bell pepper"_s }, u"pepper"_s, Missing },
        { {}, { u"red bell pepper"_s }, u"bell pepper"_s, Covered },
        // Foods made from another, and foods named after another.
        { {}, { u"sauce"_s }, u"soy sauce"_s, Missing },
        { {}, { u"butter"_s }, u"peanut butter"_s, Missing },
        { {}, { u"cream"_s }, u"cream cheese"_s, Missing },
        { {}, { u"goat"_s }, u"goat cheese"_s, Missing },
        { {}, { u"garlic"_s }, u"garlic powder"_s, Missing },
        { {}, { u"garlic powder"_s }, u"garlic"_s, Missing },
        // Parts of a food.
        { {}, { u"chicken"_s }, u"chicken breast"_s, Covered },
        { {}, { u"chicken breast"_s }, u"chicken"_s, Covered },
        { {}, { u"lemon"_s }, u"lemon juice"_s, Covered },
        { {}, { u"lemon juice"_s }, u"lemon"_s, Missing },
        { {}, { u"parmesan"_s }, u"parmesan cheese"_s, Covered },
        // Free text, as imports and typing leave it.
        { {}, { u"eggs"_s }, u"2 Large Eggs, scrambled"_s, Covered },
        { {}, { u"butter"_s }, u"1 stick unsalted butter, softened"_s, Covered },
        { {}, { u"butter"_s }, u"2 tbps butter"_s, Covered },
        { {}, { u"spring onions"_s }, u"3 scallions, thinly sliced"_s, Covered },
        { {}, { u"lemon"_s }, u"juice of 1 lemon"_s, Covered },
        { {}, { u"tomatoes"_s }, u"1 (14.5 oz) can diced tomatoes, drained"_s, Covered },
        { {}, { u"olive oil"_s }, u"extra-virgin olive oil"_s, Covered },
        { defaultBasics, {}, u"Salt and freshly ground black pepper, to taste"_s, Basic },
        { {}, { u"noix"_s }, u"noix de Saint-Jacques"_s, Missing },
        // CJK text that no table translates meets only CJK text, and never through one character.
        { {}, { u"鸡蛋"_s }, u"鸡蛋 2个"_s, Covered },
        { {}, { u"鸡"_s }, u"鸡蛋"_s, Missing },
        { {}, { u"鸡蛋"_s }, u"鸡"_s, Missing },
        { {}, { u"鸡蛋"_s }, u"eggs"_s, Missing },
        { {}, { u"eggs"_s }, u"鸡蛋"_s, Missing },
        // Basics, optional lines and lines without food.
        { { u"salt"_s }, {}, u"salt or butter"_s, Basic },
        { { u"salt"_s }, { u"butter"_s }, u"salt and butter"_s, Covered },
        { { u"salt"_s }, {}, u"salt (optional)"_s, Basic },
        { {}, {}, u"fresh basil (for garnish)"_s, Ignored },
        { {}, { u"basil"_s }, u"fresh basil (for garnish)"_s, Ignored },
        { {}, {}, u"a pinch"_s, Ignored },
        { {}, {}, u"2 cups flour"_s, Missing },
        { {}, {}, u"salt and pepper"_s, Missing },
    };
    for (const CoverCase &testCase : cases) {
        SCOPED_TRACE(
            QString(u"pantry "_s + testCase.items.join(u", ") + u", basics "_s + testCase.basics.join(u", ") + u", line "_s + testCase.line).toStdString());
        PantryMatcher matcher(testCase.basics, testCase.items);
        EXPECT_EQ(matcher.coverOf(ingredientKeyFor(testCase.line)), testCase.cover);
    }
}

TEST(PantryMatcherTest, NamesTheItemsALineUses)
{
    // "  Butter " and "butter" reduce to one phrase, so three names give two phrases, in order of
    // first appearance and with eggs in the singular.
    PantryMatcher matcher({ u"salt"_s }, { u"  Butter "_s, u"eggs"_s, u"butter"_s });
    EXPECT_EQ(matcher.pantryPhrases(), (QList { FoodPhrase({ u"butter"_s }), FoodPhrase({ u"egg"_s }) }));
    // The basic is left out, and the first name that gave a phrase stands for it.
    EXPECT_EQ(matcher.pantryItemsFor(ingredientKeyFor(u"salt and butter"_s)), QStringList { u"Butter"_s });
    // Both alternatives are on hand; the one written first supplies the name, and butter is not
    // listed beside it.
    EXPECT_EQ(matcher.pantryItemsFor(ingredientKeyFor(u"2 eggs or butter"_s)), QStringList { u"eggs"_s });
    EXPECT_EQ(matcher.pantryItemsFor(ingredientKeyFor(u"salt"_s)), QStringList());
    // Butter is held but flour is not, so the line as a whole fails and no item is credited, not
    // even the butter.
    EXPECT_EQ(matcher.pantryItemsFor(ingredientKeyFor(u"flour and butter"_s)), QStringList());
    EXPECT_TRUE(matcher.hasLine(ingredientKeyFor(u"salt"_s)));
    EXPECT_FALSE(matcher.hasLine(ingredientKeyFor(u"flour and butter"_s)));
}

TEST(PantryMatcherTest, MissingFoodsComeFromTheClosestAlternative)
{
    // With sugar and oil held, "butter and sugar" lacks one food and "lard and vinegar" lacks two,
    // so the first alternative is the closest and only butter is reported.
    PantryMatcher matcher({}, { u"sugar"_s, u"oil"_s });
    const struct
    {
        QString line;
        QString missing;
    } cases[] = {
        { u"butter and sugar or oil"_s, QString() }, // the second is on hand
        { u"butter and sugar or lard and vinegar"_s, u"butter"_s },
        { u"butter or lard"_s, u"butter"_s }, // the earliest of equals
        { u"a pinch"_s, QString() },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.line.toStdString());
        QStringList missing;
        for (const FoodPhrase &phrase : matcher.missingFoodsFor(ingredientKeyFor(testCase.line))) {
            missing.append(phrase.key());
        }
        EXPECT_EQ(missing.join(u'+'), testCase.missing);
    }
    // The closest alternative comes back even when its food is already held, as oil is here. A
    // line without a food has no alternative and gives nullopt.
    EXPECT_EQ(matcher.closestAlternative(ingredientKeyFor(u"butter and sugar or oil"_s)), QList { FoodPhrase({ u"oil"_s }) });
    EXPECT_EQ(matcher.closestAlternative(ingredientKeyFor(u"a pinch"_s)), std::nullopt);
}

} // namespace
} // namespace bw::pantry
