/*
 * Checks how the written amount, unit, name and notes of an ingredient row become grams. readUnit
 * is tested by itself first; the other tests go through parseAmountToGrams, which returns the
 * grams together with how they were found, or nothing. Tables of rows run through expectRows,
 * while tests that need the weight per unit or the table key read the result directly. Expected
 * weights are mostly written as products, so the factors behind a number can be seen. The last
 * test weighs the same rows from eight threads at once.
 */
#include "app/services/nutrition/ingredientgrams.h"

#include "app/data/foodportions.h"
#include "app/data/foodwords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

TEST(IngredientGrams, ReadsUnitsWithSizesBracketsAndOtherLanguages)
{
    const struct
    {
        QString text;
        // The values stand in the order parenthetical, size factor, whether a size word was found,
        // unit. Size words multiply: "small heaped" gives 0.7 * 1.25 = 0.875. With nothing but
        // size words the unit stays empty, which leaves the row to be weighed by pieces.
        UnitReading reading;
    } cases[] = {
        { u"Tbsp."_s, { {}, 1, false, u"tbsp"_s } },
        { u"heaping tablespoons"_s, { {}, 1.25, true, u"tablespoon"_s } },
        { u"cans (14.5 oz)"_s, { u"14.5 oz"_s, 1, false, u"can"_s } },
        { u"fl. oz"_s, { {}, 1, false, u"floz"_s } },
        { u"Fluid Ounces"_s, { {}, 1, false, u"floz"_s } },
        // Of several words the last unit counts; only what stands before a plus sign.
        { u"cup packed"_s, { {}, 1, false, u"cup"_s } },
        { u"cup + 2 tbsp"_s, { {}, 1, false, u"cup"_s } },
        { u"large"_s, { {}, 1.3, true, {} } },
        { u"small heaped"_s, { {}, 0.7 * 1.25, true, {} } },
        { u"cucharadas"_s, { {}, 1, false, u"tbsp"_s } },
        { u"стакан"_s, { {}, 1, false, u"small cup"_s } },
        { u"ст. л."_s, { {}, 1, false, u"tbsp"_s } },
        { u"Łyżki"_s, { {}, 1, false, u"tbsp"_s } },
        { u"C. à soupe"_s, { {}, 1, false, u"tbsp"_s } },
        // Size words around a foreign unit still count.
        { u"heaping cucharadas"_s, { {}, 1.25, true, u"tbsp"_s } },
        { u""_s, { {}, 1, false, {} } },
    };
    for (const auto &c : cases) {
        // English units keep their own word in the singular, so "tablespoons" gives "tablespoon",
        // while words of other languages come out as an English unit such as "tbsp". Code that
        // looks units up has to know both spellings.
        const UnitReading reading = readUnit(c.text);
        EXPECT_EQ(reading.unit, c.reading.unit) << c.text.toStdString();
        EXPECT_EQ(reading.parenthetical, c.reading.parenthetical) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(reading.sizeFactor, c.reading.sizeFactor) << c.text.toStdString();
        EXPECT_EQ(reading.hasSizeWord, c.reading.hasSizeWord) << c.text.toStdString();
    }
}

// One row as written and the reading expected of it. A row that names no source expects
// DefaultGrams, and factors left out expect 1.
struct RowCase
{
    QString amount;
    QString unit;
    QString name;
    QString notes;
    // No value means that the row must give no reading at all.
    std::optional<double> grams;
    GramsSource source = GramsSource::DefaultGrams;
    // The factors are already part of the expected grams: 500 g of ribs with a bone factor of 0.7
    // expect 350.
    double fatFactor = 1;
    double boneFactor = 1;
};

void expectRows(std::initializer_list<RowCase> cases)
{
    for (const auto &c : cases) {
        // The row's texts joined together, so that a failure in a long table shows which row it
        // was.
        const std::string row = QStringList({ c.amount, c.unit, c.name, c.notes }).join(u'|').toStdString();
        const auto reading = parseAmountToGrams(c.amount, c.name, c.notes, c.unit);
        // A failed ASSERT leaves this function, so the rows after it are not checked; the reading
        // must not be used when it is missing.
        ASSERT_EQ(reading.has_value(), c.grams.has_value()) << row;
        if (!reading) {
            continue;
        }
        // The tolerance grows with the weight, which lets one rule serve for 2 g and for 1275 g.
        // It needs an expected weight above 0.
        EXPECT_NEAR(reading->grams, *c.grams, 1e-9 * *c.grams) << row;
        EXPECT_EQ(reading->source, c.source) << row;
        EXPECT_EQ(reading->fatFactor, c.fatFactor) << row;
        EXPECT_EQ(reading->boneFactor, c.boneFactor) << row;
    }
}

// A volume is turned into millilitres and then weighed by the food's cup weight over a cup of
// 236.588 ml. Two cups of flour at 125 g give 250 g.
TEST(IngredientGrams, VolumesWeighThroughTheCupWeight)
{
    const auto flour = parseAmountToGrams(u"2"_s, u"all-purpose flour"_s, {}, u"cups"_s);
    ASSERT_TRUE(flour);
    EXPECT_NEAR(flour->grams, 250, 1e-9);
    EXPECT_EQ(flour->source, GramsSource::Volume);
    EXPECT_EQ(flour->tableKey, u"all purpose flour"_s);
    EXPECT_NEAR(flour->gramsPerMl, 125 / 236.588, 1e-12);

    // The cup weight of honey is taken from the table and not repeated here, so the test checks
    // the arithmetic and survives a change of that weight.
    const auto honeyCup = food::cupWeightOf(food::foodTokens(u"honey"_s));
    ASSERT_TRUE(honeyCup);
    const auto honey = parseAmountToGrams(u"1"_s, u"honey"_s, {}, u"heaping tbsp"_s);
    ASSERT_TRUE(honey);
    // A tablespoon is 14.787 ml, and heaping makes it about 18.48 ml before it is weighed.
    EXPECT_NEAR(honey->grams, 1.25 * 14.787 * honeyCup->grams / 236.588, 1e-9);
    EXPECT_EQ(honey->tableKey, honeyCup->key);
    EXPECT_EQ(honey->sizeFactor, 1.25);

    // A foreign unit: a Russian glass is a small cup of 200 ml.
    const auto milk = parseAmountToGrams(u"1"_s, u"cooked rice"_s, {}, u"стакан"_s);
    ASSERT_TRUE(milk);
    // 200 ml at 158 g a cup is about 133.6 g.
    EXPECT_NEAR(milk->grams, 200 * 158 / 236.588, 1e-9);
}

// The piece weight of 50 g is that of a large egg, so "large" must not multiply it by 1.3 as it
// does for potatoes. Other egg sizes have factors of their own: three medium eggs are 3 * 50 *
// 0.88 = 132 g. The size counts the same whether it stands in the name or in the unit.
TEST(IngredientGrams, EggsAreWeighedAsLargeEggs)
{
    expectRows({
        { u"3"_s, {}, u"large eggs"_s, {}, 150, GramsSource::PieceWeight },
        { u"3"_s, u"large"_s, u"eggs"_s, {}, 150, GramsSource::PieceWeight },
        { u"3"_s, {}, u"medium eggs"_s, {}, 132, GramsSource::PieceWeight },
        { u"2"_s, {}, u"jumbo eggs"_s, {}, 2 * 50 * 1.26, GramsSource::PieceWeight },
        { u"2"_s, {}, u"extra large eggs"_s, {}, 2 * 50 * 1.12, GramsSource::PieceWeight },
        { u"2"_s, u"small"_s, u"eggs"_s, {}, 2 * 50 * 0.76, GramsSource::PieceWeight },
        { u"2"_s, u"jumbo"_s, u"eggs"_s, {}, 2 * 50 * 1.26, GramsSource::PieceWeight },
        // Other foods take the size factor itself.
        { u"2"_s, {}, u"large potatoes"_s, {}, 2 * 170 * 1.3, GramsSource::PieceWeight },
        { u"2"_s, u"small"_s, u"potatoes"_s, {}, 2 * 170 * 0.7, GramsSource::PieceWeight },
        { u"1 1/2"_s, {}, u"potatoes"_s, {}, 1.5 * 170, GramsSource::PieceWeight },
    });
}

TEST(IngredientGrams, ReadingNamesTheWeightAndKeyItUsed)
{
    const auto eggs = parseAmountToGrams(u"3"_s, u"medium eggs"_s, {}, {});
    ASSERT_TRUE(eggs);
    // unitGrams is the weight before the size factor, so grams come from the amount, unitGrams and
    // sizeFactor together: 3 * 50 * 0.88.
    EXPECT_EQ(eggs->unitGrams, 50);
    EXPECT_EQ(eggs->tableKey, u"egg"_s);
    EXPECT_EQ(eggs->sizeFactor, 0.88);

    // A piece of a food with a piece weight takes it from the piece table.
    const auto potato = parseAmountToGrams(u"2"_s, u"potato"_s, {}, u"pieces"_s);
    ASSERT_TRUE(potato);
    // The source names the way the row was read, by the unit "pieces", although the weight itself
    // comes from the piece table.
    EXPECT_EQ(potato->source, GramsSource::CountUnit);
    EXPECT_EQ(potato->unitGrams, 170);
    EXPECT_EQ(potato->tableKey, u"potato"_s);

    const auto cans = parseAmountToGrams(u"2"_s, u"coconut milk"_s, {}, u"cans"_s);
    ASSERT_TRUE(cans);
    // The weight of a can depends on the food: 390 g for coconut milk, against 425 g for the
    // chickpeas further down. No cup weight is used, so the density stays 0 and must not be
    // divided by.
    EXPECT_EQ(cans->unitGrams, 390);
    EXPECT_TRUE(cans->tableKey.isEmpty());
    EXPECT_EQ(cans->gramsPerMl, 0);
}

// A weight written in the row is used instead of a weight from the tables, whether it stands in
// the unit, the name or the notes. The question is then whether the amount multiplies it: two cans
// of 14.5 oz are about 822 g, while two breasts of "about 8 oz" are about 227 g together.
TEST(IngredientGrams, WrittenWeightsArePerContainerPerPieceOrTheTotal)
{
    expectRows({
        // A container's written weight is per container.
        { u"1"_s, u"can"_s, u"chickpeas (400 g)"_s, {}, 400, GramsSource::WrittenWeight },
        { u"2"_s, u"can"_s, u"chickpeas (400 g)"_s, {}, 800, GramsSource::WrittenWeight },
        { u"2"_s, u"cans (14.5 oz)"_s, u"diced tomatoes"_s, {}, 2 * 14.5 * 28.3495, GramsSource::WrittenWeight },
        { u"2"_s, {}, u"chicken breasts (about 8 oz each)"_s, {}, 2 * 8 * 28.3495, GramsSource::WrittenWeight },
        // Without "each" a weight in the name is the row's total.
        { u"2"_s, {}, u"chicken breasts (about 8 oz)"_s, {}, 8 * 28.3495, GramsSource::WrittenWeight },
        { {}, {}, u"spinach"_s, u"one 10 oz bag"_s, 10 * 28.3495, GramsSource::WrittenWeight },
        // A whole bird is weighed with its bones.
        { u"1"_s, {}, u"whole chicken (1.5 kg)"_s, {}, 1500 * 0.7, GramsSource::WrittenWeight, 1, 0.7 },
    });
}

// Ribs and bone-in cuts keep 0.7 of their weight, while "boneless" and "fillets" keep it whole
// even beside "whole". Frying fat counts in part by its amount: 300 g keeps 0.1 and gives 30 g,
// 100 g keeps 0.5 and gives 50 g.
TEST(IngredientGrams, WeightUnitsLoseFryingFatAndBones)
{
    expectRows({
        { u"500"_s, u"g"_s, u"pork ribs"_s, {}, 350, GramsSource::WeightUnit, 1, 0.7 },
        { u"2"_s, u"lb"_s, u"bone-in chicken thighs"_s, {}, 2 * 453.592 * 0.7, GramsSource::WeightUnit, 1, 0.7 },
        { u"2"_s, u"lb"_s, u"boneless chicken thighs"_s, {}, 2 * 453.592, GramsSource::WeightUnit },
        { u"1"_s, u"lb"_s, u"whole trout fillets"_s, {}, 453.592, GramsSource::WeightUnit },
        { u"300"_s, u"g"_s, u"oil"_s, u"for deep frying"_s, 30, GramsSource::WeightUnit, 0.1 },
        { u"100"_s, u"g"_s, u"oil"_s, u"for deep frying"_s, 50, GramsSource::WeightUnit, 0.5 },
        { u"1"_s, u"kg"_s, u"lard"_s, u"to deep fry"_s, 100, GramsSource::WeightUnit, 0.1 },
        // Oil that is eaten, and frying without fat, count whole.
        { u"100"_s, u"g"_s, u"olive oil"_s, {}, 100, GramsSource::WeightUnit },
        { u"100"_s, u"g"_s, u"potatoes"_s, u"for frying"_s, 100, GramsSource::WeightUnit },
        // A range counts its middle.
        { u"2-3"_s, u"oz"_s, u"cheddar"_s, {}, 2.5 * 28.3495, GramsSource::WeightUnit },
    });
}

// A blank amount counts as none even with a unit beside it, so butter in "g" still gets its 14 g.
// Words without a number, like "a few", are treated in the same way.
TEST(IngredientGrams, RowsWithoutAnAmountTakeDefaultGrams)
{
    expectRows({
        { {}, {}, u"olive oil"_s, {}, 14 },
        { {}, {}, u"salt"_s, {}, 3 },
        { {}, {}, u"molasses"_s, {}, 16 },
        { {}, {}, u"brown sugar"_s, {}, 12 },
        { {}, {}, u"fresh mint"_s, {}, 3 },
        { {}, {}, u"chicken"_s, {}, 15 },
        { u"  "_s, u"g"_s, u"butter"_s, {}, 14 },
        { u"a few"_s, {}, u"pepper"_s, {}, 3 },
    });
}

// The less is known of a row, the rougher the weight, and the source says so: dried herbs count 1
// g each and an unknown food 100 g a piece. An unknown unit is different: it gives no reading,
// even for flour, whose cup weight is known.
TEST(IngredientGrams, CountsGoThroughCountUnitsAndPieces)
{
    expectRows({
        { u"2"_s, u"cloves"_s, u"garlic"_s, {}, 6, GramsSource::CountUnit },
        // A count word in the name, and a rib only beside celery.
        { u"2"_s, {}, u"celery ribs"_s, {}, 80, GramsSource::CountUnit },
        { u"3"_s, {}, u"cans of chickpeas"_s, {}, 3 * 425, GramsSource::CountUnit },
        { u"2"_s, {}, u"dried oregano"_s, {}, 2, GramsSource::HerbOrSpiceAsGrams },
        { u"2"_s, {}, u"widgets"_s, {}, 200, GramsSource::HundredGramsAPiece },
        { u"2"_s, u"large"_s, u"widgets"_s, {}, 2 * 100 * 1.3, GramsSource::HundredGramsAPiece },
        { u"1"_s, u"cup"_s, u"cooked rice"_s, {}, 158, GramsSource::Volume },
        // A unit no table knows gives nothing.
        { u"2"_s, u"foo"_s, u"flour"_s, {}, std::nullopt },
    });
}

// The calculator's bulk run weighs rows off the UI thread, so the indexes and word sets may first be
// made by several threads at once.
TEST(IngredientGramsThreads, FirstUseFromManyThreadsGivesTheSameGrams)
{
    // The four rows go through different ways of weighing, by cup, by piece, by can and by
    // default, so the threads need several of the tables together.
    const auto weigh = [] {
        std::vector<std::optional<double>> grams;
        for (const auto &[amount, unit, name] : { std::tuple(u"2"_s, u"cups"_s, u"all-purpose flour"_s),
                 std::tuple(u"3"_s, QString(), u"large eggs"_s),
                 std::tuple(u"1"_s, u"can"_s, u"coconut milk"_s),
                 std::tuple(QString(), QString(), u"salt"_s) }) {
            const auto reading = parseAmountToGrams(amount, name, {}, unit);
            grams.push_back(reading ? std::optional(reading->grams) : std::nullopt);
        }
        return grams;
    };
    // A starting gate: each thread counts itself down and waits for 0, so that the first calls
    // overlap instead of the early threads finishing before the last one starts. The number must
    // equal the number of threads, or the wait never ends.
    std::atomic<int> waiting = 8;
    // Sized before the threads start and not resized after, so each thread can write to its own
    // element without a lock.
    std::vector<std::vector<std::optional<double>>> results(8);
    std::vector<std::thread> threads;
    for (auto &result : results) {
        threads.emplace_back([&waiting, &result, &weigh] {
            --waiting;
            while (waiting > 0) {
                // Gives up the processor while waiting, so that threads not yet started can run on
                // a machine with few cores.
                std::this_thread::yield();
            }
            result = weigh();
        });
    }
    // The threads must have ended before the results are read, and before the gate, the results
    // and the lambda they refer to go away.
    for (auto &thread : threads) {
        thread.join();
    }
    for (const auto &result : results) {
        // Compared with a run on this thread, made when no other thread is at work.
        EXPECT_EQ(result, weigh());
    }
}

} // namespace
} // namespace bw::nutrition
