/*
 * Checks the starter packs of staple ingredients and their names in twelve languages.
 * ingredientPackIds gives the packs in order, ingredientPackItems lists one pack in a language,
 * and commonIngredientEnglishName goes back from a localized name to the English one. The lists
 * have to stay equally long across languages, with English as the measure and the fallback.
 */
#include "app/data/ingredientpacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(IngredientPacksTest, ListsNinePacksWithTheirItemCounts)
{
    struct PackCase
    {
        IngredientPackId pack;
        QString text;
        qsizetype items;
    };
    // The order of the rows is the order expected from ingredientPackIds. The counts add up to 14
    // + 15 + 7 + 8 + 9 + 8 + 10 + 9 + 8 = 88, the total checked at the end, so adding an item
    // means changing its row and the total.
    const std::vector<PackCase> cases = {
        { IngredientPackId::Baking, u"IngredientPackId.baking"_s, 14 },
        { IngredientPackId::Spices, u"IngredientPackId.spices"_s, 15 },
        { IngredientPackId::Herbs, u"IngredientPackId.herbs"_s, 7 },
        { IngredientPackId::Oils, u"IngredientPackId.oils"_s, 8 },
        { IngredientPackId::Sauces, u"IngredientPackId.sauces"_s, 9 },
        { IngredientPackId::Grains, u"IngredientPackId.grains"_s, 8 },
        { IngredientPackId::Canned, u"IngredientPackId.canned"_s, 10 },
        { IngredientPackId::Fridge, u"IngredientPackId.fridge"_s, 9 },
        { IngredientPackId::Fresh, u"IngredientPackId.fresh"_s, 8 },
    };
    const QList<IngredientPackId> ids = ingredientPackIds();
    // Guards the loop, which uses an index into cases to read ids.
    ASSERT_EQ(ids.size(), qsizetype(cases.size()));
    qsizetype total = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text.toStdString());
        EXPECT_EQ(ids[qsizetype(i)], cases[i].pack);
        EXPECT_EQ(ingredientPackIdText(cases[i].pack), cases[i].text);
        EXPECT_EQ(ingredientPackItems(cases[i].pack, u"en").size(), cases[i].items);
        total += ingredientPackItems(cases[i].pack, u"en").size();
    }
    EXPECT_EQ(total, 88);
}

TEST(IngredientPacksTest, EveryLanguageNamesEveryItem)
{
    const QStringList languages = { u"en"_s, u"de"_s, u"es"_s, u"fr"_s, u"it"_s, u"ja"_s, u"ko"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"ru"_s, u"zh"_s };
    for (IngredientPackId pack : ingredientPackIds()) {
        // The English list sets the length, so an item added in English alone fails here for the
        // other languages.
        const qsizetype items = ingredientPackItems(pack, u"en").size();
        for (const QString &language : languages) {
            SCOPED_TRACE(QString(ingredientPackIdText(pack) + u' ' + language).toStdString());
            const QStringList names = ingredientPackItems(pack, language);
            EXPECT_EQ(names.size(), items);
            // A null QString equals an empty one in Qt, so this catches both an unset name and an
            // empty string.
            EXPECT_FALSE(names.contains(QString()));
        }
    }
}

TEST(IngredientPacksTest, NamesItemsInTheLanguageAsked)
{
    // Position matters here: the first three German names must come in exactly this order.
    EXPECT_EQ(ingredientPackItems(IngredientPackId::Baking, u"de").first(3), (QStringList { u"Weizenmehl"_s, u"Brotmehl"_s, u"Vollkornmehl"_s }));
    EXPECT_EQ(ingredientPackItems(IngredientPackId::Fridge, u"fr").first(), u"œufs");
    EXPECT_EQ(ingredientPackItems(IngredientPackId::Fresh, u"zh").last(), u"生姜");
    EXPECT_EQ(ingredientPackItems(IngredientPackId::Oils, u"en").first(), u"olive oil");
}

TEST(IngredientPacksTest, GivesEnglishForAnyOtherLanguageCode)
{
    const QStringList english = ingredientPackItems(IngredientPackId::Baking, u"en");
    // Pins the list to real English text first, so that the comparisons below cannot pass on some
    // other list.
    ASSERT_EQ(english.first(), u"all-purpose flour");
    // Codes match exactly. A region suffix ("de-AT") or capitals ("DE") lead to English and not to
    // German, so a caller must pass the bare lower-case code.
    for (QStringView code : { u"sv", u"de-AT", u"DE", u"" }) {
        SCOPED_TRACE(code.toString().toStdString());
        EXPECT_EQ(ingredientPackItems(IngredientPackId::Baking, code), english);
    }
}

TEST(IngredientPacksTest, FindsTheEnglishNameOfAStapleInAnyLanguage)
{
    struct NameCase
    {
        QString name;
        std::optional<QString> english;
    };
    // Case and surrounding blanks are ignored, but the whole name has to match: "black pepper" is
    // found and "pepper" alone is not. An English name maps to itself, and an unknown or empty one
    // gives no value.
    const std::vector<NameCase> cases = {
        { u" WEIZENMEHL "_s, u"all-purpose flour"_s },
        { u"weizenmehl"_s, u"all-purpose flour"_s },
        { u"小麦粉"_s, u"all-purpose flour"_s },
        { u"Parmezaanse Kaas"_s, u"parmesan"_s },
        { u"Thunfisch (Dose)"_s, u"canned tuna"_s },
        { u"ÉPICES"_s, std::nullopt },
        { u"Pommes De Terre"_s, u"potatoes"_s },
        { u"black pepper"_s, u"black pepper"_s },
        { u"pepper"_s, std::nullopt },
        { u""_s, std::nullopt },
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(commonIngredientEnglishName(c.name), c.english);
    }
}

} // namespace
} // namespace bw
