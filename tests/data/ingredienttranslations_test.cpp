/*
 * Checks the translation of ingredient names into English and the guess at the language a list is
 * written in. Both rest on the dictionaries by language code: translateIngredientToEnglish
 * replaces a whole name by the English for its longest matching term, and ingredientLanguageOf
 * looks at the script first and then counts the names that the dictionaries recognise. Without a
 * good match, the name or the fallback language comes back as it was given.
 */
#include "app/data/ingredienttranslations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(IngredientDictionaryTest, HoldsElevenDictionariesOf939Terms)
{
    const struct
    {
        QStringView code;
        std::size_t terms;
    } dictionaries[] = {
        { u"fr", 39 },
        { u"it", 43 },
        { u"pt", 37 },
        { u"nl", 38 },
        { u"pl", 37 },
        { u"ru", 38 },
        { u"ja", 40 },
        { u"ko", 40 },
        { u"zh", 42 },
        { u"de", 316 },
        { u"es", 269 },
    };
    // The sum is taken from the dictionaries themselves, so it confirms the total apart from the
    // single counts.
    std::size_t total = 0;
    for (const auto &dictionary : dictionaries) {
        SCOPED_TRACE(dictionary.code.toString().toStdString());
        EXPECT_EQ(ingredientDictionary(dictionary.code).size(), dictionary.terms);
        total += ingredientDictionary(dictionary.code).size();
    }
    EXPECT_EQ(total, 939u);
    EXPECT_TRUE(ingredientDictionary(u"en").empty());
    // Codes are case-sensitive, and an unknown one gives an empty dictionary. English has none
    // either, as there is nothing to translate.
    EXPECT_TRUE(ingredientDictionary(u"DE").empty());
}

struct IngredientTranslationCase
{
    const char *rule;
    QString name;
    QString languageCode;
    QString expected;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of the struct. It shows the rule in place of the raw contents of the case.
void PrintTo(const IngredientTranslationCase &testCase, std::ostream *out)
{
    *out << testCase.rule;
}

// Carries no state; it only gives TEST_P its parameter type.
class TranslateIngredientToEnglishTest : public testing::TestWithParam<IngredientTranslationCase>
{
};

TEST_P(TranslateIngredientToEnglishTest, ReplacesTheWholeNameByTheLongestMatchingTerm)
{
    const IngredientTranslationCase &testCase = GetParam();
    EXPECT_EQ(translateIngredientToEnglish(testCase.name, testCase.languageCode), testCase.expected);
}

// The term sets the result and the rest of the name is dropped: "2 EL Olivenöl, kalt gepresst"
// becomes just "olive oil". Length settles rival matches, so "Dinkelvollkornmehl" takes the term
// for whole wheat flour over the shorter "Mehl". Short terms are held to equal words, or "Eis"
// would turn into an egg.
const IngredientTranslationCase translationCases[] = {
    { "the longer term wins, its first word inflected", u"Pommes de terre"_s, u"fr"_s, u"potato"_s },
    { "a one-word term", u"Pomme"_s, u"fr"_s, u"apple"_s },
    { "an apostrophe separates words", u"Huile d'olive extra vierge"_s, u"fr"_s, u"olive oil"_s },
    { "every word of a term may take an ending", u"Pechugas de pollo"_s, u"es"_s, u"chicken breast"_s },
    { "an exact term beats a shorter inflected one", u"Tomates cherry"_s, u"es"_s, u"tomatoes"_s },
    { "a leading quantity and punctuation do not hinder a match", u"2 EL Olivenöl, kalt gepresst"_s, u"de"_s, u"olive oil"_s },
    { "a short term word takes no ending", u"Eis"_s, u"de"_s, u"Eis"_s },
    { "a short term matches only an equal word", u"1 Ei"_s, u"de"_s, u"egg"_s },
    { "a plural that is a term of its own", u"Eier"_s, u"de"_s, u"eggs"_s },
    { "a German compound ends in a term", u"Kirschtomaten"_s, u"de"_s, u"tomatoes"_s },
    { "the longest term a compound ends in wins", u"Dinkelvollkornmehl"_s, u"de"_s, u"whole wheat flour"_s },
    { "a compound ends in an inflected term", u"Bioeiern"_s, u"de"_s, u"eggs"_s },
    { "a Dutch compound ends in a term", u"Tarwebloem"_s, u"nl"_s, u"flour"_s },
    { "only German and Dutch join compounds", u"Kirschtomaten"_s, u"es"_s, u"Kirschtomaten"_s },
    { "Chinese terms match inside the name", u"新鲜西红柿两个"_s, u"zh"_s, u"tomato"_s },
    { "Japanese terms match inside the name", u"豚肉の生姜焼き用"_s, u"ja"_s, u"pork"_s },
    { "Korean terms match inside the name", u"돼지고기 300g"_s, u"ko"_s, u"pork"_s },
    { "English keeps even a term of another dictionary", u"Mehl"_s, u"en"_s, u"Mehl"_s },
    { "a language without a dictionary keeps the name", u"Mjöl"_s, u"sv"_s, u"Mjöl"_s },
    { "an unknown name comes back as given", u"  Za'atar "_s, u"fr"_s, u"  Za'atar "_s },
    { "a name without letters matches no term", u"2 - 3"_s, u"de"_s, u"2 - 3"_s },
};

// Makes a test of its own out of a row, so one failing rule does not hide the others.
INSTANTIATE_TEST_SUITE_P(Rules, TranslateIngredientToEnglishTest, testing::ValuesIn(translationCases));

struct LanguageCase
{
    const char *rule;
    QStringList names;
    QString fallback;
    QString expected;
};

TEST(IngredientLanguageOfTest, JudgesByScriptThenByRecognisedNames)
{
    // Two German names in six are a third, which is just enough. Adding "water" below makes it two
    // in seven, and the fallback stays.
    const QStringList twoGermanOfSix = { u"Mehl"_s, u"Zucker"_s, u"chicken"_s, u"rice"_s, u"beans"_s, u"salt"_s };
    // Script outranks the fallback, except that Han characters alone fit both Chinese and
    // Japanese: they count as Chinese unless the fallback is Japanese. "Tomate" and "Banane" show
    // the tie rule: German and French recognise both, so a French fallback is kept, while an
    // English one, having no dictionary to score with, gives way to German.
    const LanguageCase cases[] = {
        { "Hangul whatever the fallback", { u"chicken"_s, u"김치"_s }, u"ja"_s, u"ko"_s },
        { "kana", { u"しょうゆ"_s }, u"en"_s, u"ja"_s },
        { "Han without kana", { u"豆腐"_s, u"醤油"_s }, u"en"_s, u"zh"_s },
        { "Han with a Japanese interface", { u"豆腐"_s, u"醤油"_s }, u"ja"_s, u"ja"_s },
        { "Cyrillic", { u"мука"_s }, u"en"_s, u"ru"_s },
        { "two of six names", twoGermanOfSix, u"en"_s, u"de"_s },
        { "two of seven names are too few", twoGermanOfSix + QStringList { u"water"_s }, u"en"_s, u"en"_s },
        { "one recognised name never changes the language", { u"Mehl"_s }, u"en"_s, u"en"_s },
        { "a term spelt as in English does not count", { u"Mozzarella"_s, u"Ricotta"_s }, u"en"_s, u"en"_s },
        { "on equal counts the earlier language wins", { u"Tomate"_s, u"Banane"_s }, u"en"_s, u"de"_s },
        { "on equal counts the fallback stays", { u"Tomate"_s, u"Banane"_s }, u"fr"_s, u"fr"_s },
        { "blank names are not counted", { u"Mehl"_s, u"Zucker"_s, u" "_s, u""_s, u"\t"_s, u"\u3000"_s }, u"en"_s, u"de"_s },
        { "an empty list", {}, u"it"_s, u"it"_s },
        { "blank names only", { u"  "_s, u""_s }, u"fr"_s, u"fr"_s },
    };
    for (const LanguageCase &testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(ingredientLanguageOf(testCase.names, testCase.fallback), testCase.expected);
    }
}

} // namespace
} // namespace bw
