#include "app/services/pantry/ingredientkey.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>

#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

struct KeyCase
{
    QString line;
    QString notes;
    QString signature;
    bool isOptional = false;
    // Checked where given.
    std::optional<QString> displayName = std::nullopt;
};

// The lines every language writes, with what the pantry is to see in them.
const KeyCase keyCases[] = {
    { u"2 cups flour, sifted"_s, {}, u"flour"_s, false, u"flour"_s },
    { u"1 lb chicken breasts"_s, {}, u"chicken breast"_s, false, u"chicken breasts"_s },
    { u"salt and pepper"_s, {}, u"salt+pepper"_s },
    { u"salt & pepper"_s, {}, u"salt+pepper"_s },
    { u"butter or margarine"_s, {}, u"butter|margarine"_s },
    { u"butter/margarine"_s, {}, u"butter|margarine"_s },
    { u"half and half"_s, {}, u"halfandhalf"_s },
    { u"1 1/2 cups all-purpose flour"_s, {}, u"flour"_s },
    { u"2 Large Eggs, scrambled"_s, {}, u"egg"_s, false, u"eggs"_s },
    // The optional test sees the brackets and the notes before they are cut.
    { u"fresh basil (for garnish)"_s, {}, u"basil"_s, true },
    { u"salt, plus more for serving"_s, {}, u"salt"_s, false },
    { u"parsley"_s, u"to garnish"_s, u"parsley"_s, true },
    { u"Petersilie, zum Garnieren"_s, {}, u"petersilie"_s, true },
    { u"perejil, para decorar"_s, {}, u"perejil"_s, true },
    { u"ねぎ 飾り用"_s, {}, u"ねぎ飾り用"_s, true },
    { u"にんじん 飾り切り"_s, {}, u"にんじん飾り切り"_s, false },
    // The basics of other languages, and their word order.
    { u"pfeffer schwarz"_s, {}, u"black pepper"_s, false, u"pfeffer schwarz"_s },
    { u"zout en peper"_s, {}, u"salt+pepper"_s },
    { u"соль и перец"_s, {}, u"salt+pepper"_s },
    { u"sale q.b."_s, {}, u"salt"_s },
    { u"beurre salé"_s, {}, u"beurre"_s },
    { u"pimenta-do-reino"_s, {}, u"black pepper"_s },
    { u"1 c. à soupe d'huile d'olive"_s, {}, u"huile olive"_s },
    { u"2 colheres de sopa de azeite"_s, {}, u"azeite"_s },
    // Chinese, Japanese and Korean: quantity words and amounts go, the table translates whole texts.
    { u"盐 适量"_s, {}, u"salt"_s, false, u"盐 适量"_s },
    { u"塩こしょう 少々"_s, {}, u"salt+pepper"_s },
    { u"소금 약간"_s, {}, u"salt"_s },
    { u"鸡蛋 2个"_s, {}, u"鸡蛋"_s, false, u"鸡蛋 2个"_s },
    // Nothing but units and small words: no food, and the line as the name, accents and all.
    { u"a pinch"_s, {}, QString(), false, u"a pinch"_s },
    { u"  Une Pincée "_s, {}, QString(), false, u"une pincée"_s },
};

TEST(IngredientKeyTest, LinesGiveTheirFoods)
{
    for (const KeyCase &testCase : keyCases) {
        SCOPED_TRACE(testCase.line.toStdString());
        const IngredientKey key = ingredientKeyFor(testCase.line, testCase.notes);
        EXPECT_EQ(key.signature(), testCase.signature);
        EXPECT_EQ(key.isOptional, testCase.isOptional);
        if (testCase.displayName) {
            EXPECT_EQ(key.displayName, *testCase.displayName);
        }
    }
}

TEST(IngredientKeyTest, KeepsPhrasesWithTheirWrittenWords)
{
    const IngredientKey flour = ingredientKeyFor(u"2 cups flour, sifted"_s);
    ASSERT_EQ(flour.alternatives.size(), 1);
    EXPECT_EQ(flour.alternatives.at(0), QList { FoodPhrase({ u"flour"_s }) });

    const IngredientKey pepper = ingredientKeyFor(u"Pfeffer schwarz"_s);
    EXPECT_EQ(pepper.displayOf(u"black pepper"), u"pfeffer schwarz");
    EXPECT_TRUE(pepper.displayOf(u"pepper").isNull());

    // A CJK text no table translates stays one phrase compared by containment; its own key stands for
    // its written words.
    const IngredientKey eggs = ingredientKeyFor(u"鸡蛋 2个"_s);
    ASSERT_EQ(eggs.alternatives.size(), 1);
    ASSERT_EQ(eggs.alternatives.at(0).size(), 1);
    EXPECT_TRUE(eggs.alternatives.at(0).at(0).isCjkText());
    EXPECT_EQ(eggs.alternatives.at(0).at(0).words(), QStringList { u"鸡蛋"_s });
    EXPECT_EQ(eggs.displayOf(u"鸡蛋"), u"鸡蛋");

    // A phrase twice in one alternative counts once; the first part's words stay its display.
    const IngredientKey twice = ingredientKeyFor(u"Eggs and egg"_s);
    EXPECT_EQ(twice.signature(), u"egg");
    EXPECT_EQ(twice.displayOf(u"egg"), u"eggs");

    const IngredientKey nothing = ingredientKeyFor(u"a pinch"_s);
    EXPECT_TRUE(nothing.alternatives.isEmpty());
    EXPECT_TRUE(nothing.displayByPhrase.isEmpty());
}

TEST(IngredientKeyTest, PhrasesAreEqualByTheirKeys)
{
    const FoodPhrase latin({ u"black"_s, u"pepper"_s });
    EXPECT_EQ(latin.key(), u"black pepper");
    EXPECT_EQ(latin.words(), (QStringList { u"black"_s, u"pepper"_s }));
    EXPECT_EQ(latin, *pantryPhraseFor(u"Pfeffer schwarz"_s));
    EXPECT_EQ(qHash(latin, 7), qHash(u"black pepper"_s, 7));
    EXPECT_NE(latin, FoodPhrase({ u"pepper"_s }));
}

TEST(IngredientKeyTest, PantryNamesGiveOnePhrase)
{
    const struct
    {
        QString name;
        std::optional<QString> key;
    } cases[] = {
        { u" EGGS "_s, u"egg"_s },
        { u"Spring onions"_s, u"scallion"_s },
        { u"fresh basil (for garnish)"_s, u"basil"_s },
        // No alternatives or parts in a pantry name.
        { u"salt and pepper"_s, u"salt and pepper"_s },
        { u"butter or margarine"_s, u"butter or margarine"_s },
        { u"a pinch"_s, std::nullopt },
        { QString(), std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        const std::optional<FoodPhrase> phrase = pantryPhraseFor(testCase.name);
        EXPECT_EQ(phrase ? std::optional(phrase->key()) : std::nullopt, testCase.key);
    }
}

TEST(SingularizeTest, MakesEnglishWordsSingular)
{
    const struct
    {
        QString word;
        QString singular;
    } cases[] = {
        { u"tomatoes"_s, u"tomato"_s },
        { u"berries"_s, u"berry"_s },
        { u"pies"_s, u"pie"_s },
        { u"ties"_s, u"tie"_s },
        { u"glasses"_s, u"glass"_s },
        { u"peaches"_s, u"peach"_s },
        { u"eggs"_s, u"egg"_s },
        { u"leaves"_s, u"leaf"_s },
        { u"hummus"_s, u"hummus"_s },
        { u"asparagus"_s, u"asparagus"_s },
        { u"gas"_s, u"gas"_s },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(singularize(testCase.word), testCase.singular) << testCase.word.toStdString();
    }
}

TEST(OptionalSectionTest, HeadingsOfGarnishesAndServing)
{
    const struct
    {
        QString heading;
        bool optional;
    } cases[] = {
        { u"For decoration"_s, true },
        { u" For the garnish "_s, true },
        { u"Serving suggestions"_s, true },
        { u"Zum Anrichten"_s, true },
        { u"Décor"_s, true },
        { u"Декорирование"_s, true }, // the start of a longer word counts
        { u"お好みで"_s, true },
        { u"Decorative icing"_s, false },
        { u"Sauce"_s, false },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(isOptionalSectionHeading(testCase.heading), testCase.optional) << testCase.heading.toStdString();
    }
}

// Lines from outside are keyed in time linear in their length: on these, a search that started again
// from every position would take minutes, or give up at PCRE2's limits and say so.
TEST(IngredientKeyLimitsTest, LongHostileLinesTakeLinearTime)
{
    const test::DiagnosticCapture diagnostics;
    constexpr qsizetype Length = 400'000;
    const QString lines[] = {
        QString(Length, u'('), // brackets that never close
        u"c"_s + QString(Length, u' ') + u"x"_s, // blanks where a spoon measure may go on
        QString(Length, u'1') + u"盐"_s, // a number that never reaches a unit
        u"선택"_s + QString(Length, u' '), // blanks where an optional mark may go on
        u"a/"_s.repeated(Length / 2), // alternatives
        u"salt and "_s.repeated(Length / 9), // parts
    };
    QElapsedTimer timer;
    timer.start();
    for (const QString &line : lines) {
        [[maybe_unused]] const IngredientKey key = ingredientKeyFor(line, line);
    }
    EXPECT_LT(timer.elapsed(), 30'000);
    EXPECT_EQ(diagnostics.lines(), QStringList());
}

// A suite of its own, so that in CTest's process of one suite the threads are the first to use the
// patterns and tables.
TEST(IngredientKeyThreadsTest, ThreadsShareThePatternsFromTheirFirstUse)
{
    std::vector<QList<IngredientKey>> keys(4);
    std::vector<std::thread> threads;
    for (QList<IngredientKey> &keysOfThread : keys) {
        threads.emplace_back([&keysOfThread] {
            for (const KeyCase &testCase : keyCases) {
                keysOfThread.append(ingredientKeyFor(testCase.line, testCase.notes));
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    for (const QList<IngredientKey> &keysOfThread : keys) {
        ASSERT_EQ(keysOfThread.size(), std::size(keyCases));
        for (qsizetype i = 0; i < keysOfThread.size(); ++i) {
            EXPECT_EQ(keysOfThread.at(i), ingredientKeyFor(keyCases[i].line, keyCases[i].notes));
        }
    }
}

} // namespace
} // namespace bw::pantry
