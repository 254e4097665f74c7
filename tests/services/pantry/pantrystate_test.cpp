/*
 * Checks PantryState::holdsFood, which asks whether a name means the very food that is held, a
 * stricter question than whether that food would serve in a recipe. The first two tests run over
 * the staples of the ingredient packs in twelve languages, lined up by staples() so that one list
 * holds one food's names. The third uses hand-picked names that are close to a held food.
 */
#include "app/data/ingredientpacks.h"
#include "app/services/pantry/pantrystate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

// English stays first: staples() creates its lists on that pass, and a later test recognises a
// staple by its first name.
const QStringList packLanguages = { u"en"_s, u"de"_s, u"es"_s, u"fr"_s, u"it"_s, u"ja"_s, u"ko"_s, u"nl"_s, u"pl"_s, u"pt"_s, u"ru"_s, u"zh"_s };

// Each staple of the packs: its names in the packs' languages, in their order.
QList<QStringList> staples()
{
    QList<QStringList> staples;
    for (const IngredientPackId pack : ingredientPackIds()) {
        // Start of this pack's block. Item i of each language lands in list first + i, so a pack
        // must keep the same order in every language, and a list longer than the English one would
        // index past the end.
        const qsizetype first = staples.size();
        for (const QString &language : packLanguages) {
            const QStringList names = ingredientPackItems(pack, language);
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (language == packLanguages.first()) {
                    staples.append(QStringList());
                }
                staples[first + i].append(names.at(i));
            }
        }
    }
    return staples;
}

PantryState withItem(const QString &name)
{
    // Stored in lower case, so looking up a pack name with capitals also tests that case is
    // ignored.
    return PantryState({ { .name = name.toLower(), .added = QDateTime::fromMSecsSinceEpoch(0), .frozen = false } }, {});
}

TEST(PantryStateHoldsFood, AStapleHeldInAnyLanguageIsHeldInEveryLanguage)
{
    for (const QStringList &names : staples()) {
        for (qsizetype held = 0; held < names.size(); ++held) {
            const PantryState asItem = withItem(names.at(held));
            const PantryState asBasic({}, { names.at(held).toLower() });
            for (qsizetype shown = 0; shown < names.size(); ++shown) {
                SCOPED_TRACE(
                    QString(names.at(held) + u" (" + packLanguages.at(held) + u") held, " + names.at(shown) + u" (" + packLanguages.at(shown) + u") shown")
                        .toStdString());
                EXPECT_TRUE(asItem.holdsFood(names.at(shown)));
                EXPECT_TRUE(asBasic.holdsFood(names.at(shown)));
            }
        }
    }
}

TEST(PantryStateHoldsFood, TheDefaultBasicsHoldOnlySaltAndBlackPepperOfThePacks)
{
    const PantryState empty;
    const PantryState defaults({}, { u"black pepper"_s, u"salt"_s, u"water"_s });
    for (const QStringList &names : staples()) {
        // Water is a default basic too, but this condition expects no staple to be held through
        // it.
        const bool basic = names.first() == u"salt"_s || names.first() == u"black pepper"_s;
        for (qsizetype shown = 0; shown < names.size(); ++shown) {
            SCOPED_TRACE(QString(names.at(shown) + u" (" + packLanguages.at(shown) + u')').toStdString());
            EXPECT_FALSE(empty.holdsFood(names.at(shown)));
            EXPECT_EQ(defaults.holdsFood(names.at(shown)), basic);
        }
    }
}

TEST(PantryStateHoldsFood, AnotherNameIsHeldByAFoodOfTheSameKeyOnly)
{
    const PantryState state({ { .name = u"eggs"_s, .added = QDateTime::fromMSecsSinceEpoch(0), .frozen = false },
                                { .name = u"bread flour"_s, .added = QDateTime::fromMSecsSinceEpoch(0), .frozen = false } },
        { u"chicken"_s });
    // Spaces, case and plural do not matter, as both names come down to one key.
    EXPECT_TRUE(state.holdsFood(u" Egg "_s));
    EXPECT_FALSE(state.holdsFood(u"chicken breast"_s)) << "served by chicken, but another food";
    EXPECT_FALSE(state.holdsFood(u"all-purpose flour"_s)) << "served by bread flour, but another staple";
    EXPECT_FALSE(state.holdsFood(u""_s));
}

} // namespace
} // namespace bw::pantry
