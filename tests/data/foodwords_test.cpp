#include "app/data/foodwords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::food {
namespace {

TEST(FoodWords, FoldsCaseAndAccentsButNoOtherLetters)
{
    EXPECT_EQ(foldFoodText(u"Crème Fraîche"), u"creme fraiche"_s);
    EXPECT_EQ(foldFoodText(u"SMØRREBRØD, Straße, Œuf, Æble, Ñame"), u"smorrebrod, strasse, oeuf, aeble, name"_s);
    // Full lower-casing: the dotted capital I becomes "i" and a combining dot.
    EXPECT_EQ(foldFoodText(u"İ"), u"i\u0307"_s);
    // Letters outside the table stay, so they later part tokens.
    EXPECT_EQ(foldFoodText(u"łosoś"), u"łosoś"_s);
}

TEST(FoodWords, TokensAreCanonicalWordsBetweenSeparators)
{
    const struct
    {
        QString text;
        QStringList tokens;
    } cases[] = {
        { u"Crème Fraîche"_s, { u"creme"_s, u"fraiche"_s } },
        { u"jalapeños"_s, { u"jalapeno"_s } },
        { u"cook's 1/2-cup"_s, { u"cook"_s, u"1"_s, u"2"_s, u"cup"_s } },
        { u"100% juice"_s, { u"100%"_s, u"juice"_s } },
        { u"Cook’s `best` tomatoes"_s, { u"cook"_s, u"best"_s, u"tomato"_s } },
        { u"łosoś fillets"_s, { u"oso"_s, u"fillet"_s } },
        { u"  ,;  "_s, {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(foodTokens(c.text), c.tokens) << c.text.toStdString();
    }
}

TEST(FoodWords, CanonicalWordIsSingularAndAgreed)
{
    const std::pair<QString, QString> cases[] = {
        { u"potatoes"_s, u"potato"_s },
        { u"glasses"_s, u"glass"_s },
        { u"dishes"_s, u"dish"_s },
        { u"boxes"_s, u"box"_s },
        { u"cherries"_s, u"cherry"_s },
        { u"leaves"_s, u"leaf"_s },
        { u"molasses"_s, u"molass"_s },
        { u"couscous"_s, u"couscous"_s },
        { u"hummus"_s, u"hummus"_s },
        { u"oats"_s, u"oat"_s },
        { u"aubergines"_s, u"eggplant"_s },
        { u"chillies"_s, u"chili"_s },
        // The "ie" rule holds without a plural too.
        { u"cookie"_s, u"cooky"_s },
        { u"tea"_s, u"tea"_s },
        // Short words and words with digits are only looked up.
        { u"bbq"_s, u"barbecue"_s },
        { u"gas"_s, u"gas"_s },
        { u"10kgs"_s, u"10kgs"_s },
    };
    for (const auto &[word, canonical] : cases) {
        EXPECT_EQ(canonicalFoodWord(word), canonical) << word.toStdString();
    }
}

TEST(FoodWords, HeadIsTheLastFoodWord)
{
    EXPECT_EQ(foodHeadIndex({ u"2"_s, u"large"_s, u"egg"_s }), 2);
    EXPECT_EQ(foodHeadIndex({ u"can"_s, u"of"_s, u"tomato"_s }), 2);
    EXPECT_EQ(foodHeadIndex({ u"onion"_s, u"slice"_s }), 0);
    // Every token skipped: the last one is the head.
    EXPECT_EQ(foodHeadIndex({ u"2"_s, u"slice"_s }), 1);
    EXPECT_EQ(foodHeadIndex({ u"slice"_s }), 0);
    EXPECT_EQ(foodHeadIndex({}), -1);
}

TEST(FoodWords, NamePhrasesGoFromTheFoodToTheWholeName)
{
    const struct
    {
        QString name;
        QStringList phrases;
    } cases[] = {
        { u"onions, finely chopped"_s, { u"onions"_s, u"onions, finely chopped"_s } },
        { u"salt to taste"_s, { u"salt"_s, u"salt to taste"_s } },
        { u"chicken or vegetable stock (low sodium)"_s, { u"chicken stock"_s, u"chicken or vegetable stock"_s, u"chicken or vegetable stock (low sodium)"_s } },
        // One word after "or" is an alternative of its own, not a shared word.
        { u"butter or margarine"_s, { u"butter"_s, u"butter or margarine"_s } },
        // The shared word is not added twice.
        { u"beef or chicken stock"_s, { u"beef stock"_s, u"beef or chicken stock"_s } },
        { u"pork stock or chicken stock"_s, { u"pork stock"_s, u"pork stock or chicken stock"_s } },
        // The qualifier and all after it go, however it is written.
        { u"Parsley FOR garnish, chopped"_s, { u"Parsley"_s, u"Parsley FOR garnish, chopped"_s } },
        { u"(optional)"_s, { u"(optional)"_s } },
        { u"  "_s, {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(foodNamePhrases(c.name), c.phrases) << c.name.toStdString();
    }
}

struct ScoredKey
{
    QString key;
    double score;
};

std::vector<ScoredKey> scored(const FoodKeyIndex<int> &index, const QString &text)
{
    std::vector<ScoredKey> result;
    for (const auto &match : index.matches(foodTokens(text))) {
        result.push_back({ match.key, match.score });
    }
    return result;
}

TEST(FoodKeyIndex, ScoresContiguousAndInOrderMatchesWithHeadBonus)
{
    const FoodKeyIndex<int> index({ { u"pepper"_s, 1 }, { u"bell pepper"_s, 2 }, { u"red pepper"_s, 3 } }, { u"pepper"_s });
    const auto matches = scored(index, u"red bell pepper"_s);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].key, u"bell pepper"_s);
    EXPECT_DOUBLE_EQ(matches[0].score, 25.011);
    EXPECT_EQ(matches[1].key, u"red pepper"_s);
    EXPECT_DOUBLE_EQ(matches[1].score, 18.010);
    EXPECT_EQ(matches[2].key, u"pepper"_s);
    EXPECT_DOUBLE_EQ(matches[2].score, 7.006);

    const auto best = index.best(foodTokens(u"red bell pepper"));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->key, u"bell pepper"_s);
    EXPECT_EQ(best->value, 2);
    EXPECT_EQ(best->tokens, QStringList({ u"bell"_s, u"pepper"_s }));
}

TEST(FoodKeyIndex, UsesTheMatchAtTheHeadWhereverItIs)
{
    const FoodKeyIndex<int> index({ { u"tomato"_s, 1 } });
    // "tomato" occurs twice; the second ends at the head and earns the bonus.
    const auto matches = scored(index, u"tomato paste or tomato"_s);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_DOUBLE_EQ(matches[0].score, 15.006);
    // Not at the head: no bonus.
    EXPECT_DOUBLE_EQ(scored(index, u"tomato paste"_s).at(0).score, 10.006);
}

TEST(FoodKeyIndex, KeysApartAndOutOfOrderOrOfOneWordByOrderNeverMatch)
{
    const FoodKeyIndex<int> index({ { u"bell pepper"_s, 1 }, { u"egg"_s, 2 }, { u"olive oil"_s, 3 } });
    EXPECT_TRUE(index.matches(foodTokens(u"pepper with a bell"_s)).isEmpty());
    EXPECT_EQ(index.matches(foodTokens(u"eggs"_s)).size(), 1);
    // A one-word key needs its word among the tokens: "eggplant" is no egg.
    EXPECT_TRUE(index.matches(foodTokens(u"eggplant"_s)).isEmpty());
    EXPECT_TRUE(index.matches({}).isEmpty());
    EXPECT_FALSE(index.best({}));
    // In order with a gap, and the last key word is not the head: no bonus.
    const auto gap = scored(index, u"olive and canola oil spray"_s);
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_DOUBLE_EQ(gap[0].score, 14.009);
}

TEST(FoodKeyIndex, EqualScoresKeepTableOrder)
{
    // "white onion" and "sweet onion" both match in order with a gap, and their texts are as long.
    const QStringList tokens = foodTokens(u"sweet white spring onion"_s);
    const FoodKeyIndex<int> index({ { u"white onion"_s, 1 }, { u"sweet onion"_s, 2 }, { u"onion"_s, 3 } });
    const auto matches = scored(index, u"sweet white spring onion"_s);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].key, u"white onion"_s);
    EXPECT_EQ(matches[1].key, u"sweet onion"_s);
    EXPECT_DOUBLE_EQ(matches[0].score, matches[1].score);
    EXPECT_EQ(matches[2].key, u"onion"_s);
    EXPECT_EQ(index.best(tokens)->key, u"white onion"_s);

    const FoodKeyIndex<int> reversed({ { u"sweet onion"_s, 2 }, { u"white onion"_s, 1 } });
    EXPECT_EQ(reversed.matches(tokens).at(0).key, u"sweet onion"_s);
    EXPECT_EQ(reversed.best(tokens)->key, u"sweet onion"_s);
}

TEST(FoodKeyIndex, KeysAreTokenisedLikeTheText)
{
    const FoodKeyIndex<double> index({ { u"jalapeño"_s, 14 }, { u"cherry tomatoes"_s, 17 }, { u""_s, 1 } });
    EXPECT_EQ(index.best(foodTokens(u"Jalapenos"_s))->value, 14);
    EXPECT_EQ(index.best(foodTokens(u"cherry tomato"_s))->value, 17);
    // A key without tokens never matches.
    EXPECT_EQ(index.matches(foodTokens(u"salt"_s)).size(), 0);
}

} // namespace
} // namespace bw::food
