/*
 * Drives the picker for a linked recipe through its public calls and checks both what it shows and
 * what it answers. The fixture's open() builds a picker from candidate links, an optional chosen
 * id and a scale; a test then selects rows or taps chips and reads the outcome through helpers
 * that flatten chips, preview rows and option roles to plain values. A picker ends with one
 * answer, held in a future that apply(), cancel() or its destruction finishes. Opening a recipe is
 * a callback into the fixture and leaves the picker unanswered.
 */
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using nutrition::LinkedRecipeChoice;

// Leaving out nutritionJson gives a recipe with no record at all, which is a different case from a
// record that does not parse; the tests use both.
RecipeLinkInfo link(
    const QString &id, const QString &title, std::optional<QString> nutritionJson = std::nullopt, std::optional<QString> servings = std::nullopt)
{
    Recipe::Fields fields;
    fields.id = id;
    fields.cookbookId = u"starter"_s;
    fields.title = title;
    fields.servings = std::move(servings);
    fields.nutritionJson = std::move(nutritionJson);
    return { Recipe(fields), 1.0 };
}

// Without calculatedServings the amounts count as one serving, so with "4 servings" the whole
// recipe comes to 400 calories and 12 g of protein.
const QString perServing100 = u"{\"calories\": 100.0, \"protein\": 3.0}"_s;

class LinkedRecipePickerTest : public testing::Test
{
protected:
    // The callback captures the fixture. That holds because the pickers live inside a test body
    // and are gone before the fixture is.
    std::unique_ptr<LinkedRecipePickerModel> open(QList<RecipeLinkInfo> candidates, std::optional<QString> selected = std::nullopt, double scale = 1.0)
    {
        return std::make_unique<LinkedRecipePickerModel>(
            nutrition::LinkedRecipePickerRequest {
                .ingredientName = u"tomato sauce"_s,
                .candidates = std::move(candidates),
                .selectedRecipeId = std::move(selected),
                .scale = scale,
                .openRecipe = [this](const QString &id) { m_opened.append(id); },
            },
            m_catalogue);
    }
    static QVariant option(LinkedRecipePickerModel &picker, int row, int role)
    {
        LinkedRecipeOptionsModel &options = *picker.options();
        return options.data(options.index(row), role);
    }
    // Puts a star after the selected chip's label, so that one list comparison checks labels,
    // order and selection together.
    static QStringList chipTexts(const LinkedRecipePickerModel &picker)
    {
        QStringList texts;
        for (const QVariant &chip : picker.chips()) {
            texts.append(chip.toMap().value(u"label"_s).toString() + (chip.toMap().value(u"selected"_s).toBool() ? u"*"_s : u""_s));
        }
        return texts;
    }
    static QStringList preview(const LinkedRecipePickerModel &picker)
    {
        QStringList rows;
        for (const QVariant &row : picker.previewRows()) {
            const QVariantMap values = row.toMap();
            rows.append(values.value(u"label"_s).toString() + u' ' + values.value(u"value"_s).toString() + u' ' + values.value(u"unit"_s).toString());
        }
        return rows;
    }
    // result() blocks on an unfinished future, so a picker that has not answered fails the
    // expectation and yields nothing instead of hanging the run.
    static std::optional<LinkedRecipeChoice> answerOf(LinkedRecipePickerModel &picker)
    {
        QFuture<std::optional<LinkedRecipeChoice>> answer = picker.answer();
        EXPECT_TRUE(answer.isFinished());
        return answer.isFinished() ? answer.result() : std::nullopt;
    }

    Catalogue m_catalogue { u"en"_s };
    QStringList m_opened;
};

TEST_F(LinkedRecipePickerTest, MoreThanOneRecipeOpensTallerAndIsCounted)
{
    auto one = open({ link(u"a"_s, u"Tomato sauce"_s) });
    EXPECT_EQ(one->heightFraction(), 0.65);
    EXPECT_EQ(one->countText(), QString());

    auto two = open({ link(u"a"_s, u"Tomato sauce"_s), link(u"b"_s, u"Pesto"_s) });
    EXPECT_EQ(two->heightFraction(), 0.85);
    EXPECT_EQ(two->countText(), u"2 recipes linked"_s);
}

TEST_F(LinkedRecipePickerTest, TheGivenRecipeIsChosenElseTheFirstLinkElseNone)
{
    const QList<RecipeLinkInfo> links { link(u"a"_s, u"Tomato sauce"_s), link(u"b"_s, u"Pesto"_s) };
    EXPECT_EQ(open(links, u"b"_s)->selectedRecipeId(), u"b"_s);
    EXPECT_EQ(open(links)->selectedRecipeId(), u"a"_s);
    // With no links there is no id at all, rather than an empty one.
    EXPECT_EQ(open({})->selectedRecipeId(), std::nullopt);

    auto picker = open(links, u"b"_s);
    EXPECT_FALSE(option(*picker, 0, LinkedRecipeOptionsModel::SelectedRole).toBool());
    EXPECT_TRUE(option(*picker, 1, LinkedRecipeOptionsModel::SelectedRole).toBool());
    // The spies start after the picker is built, so they count only what select() emits.
    QSignalSpy resets(picker->options(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(picker->options(), &QAbstractItemModel::dataChanged);
    picker->select(0);
    EXPECT_EQ(picker->selectedRecipeId(), u"a"_s);
    EXPECT_TRUE(option(*picker, 0, LinkedRecipeOptionsModel::SelectedRole).toBool());
    // Row 1 loses its mark and row 0 gains it, one signal each. A reset would make an attached
    // view rebuild its rows for a change of mark.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changed.size(), 2) << "only the two options whose mark moved";
}

TEST_F(LinkedRecipePickerTest, AGivenScaleOffThePresetsSelectsTheCustomChip)
{
    auto custom = open({ link(u"a"_s, u"Tomato sauce"_s) }, std::nullopt, 0.75);
    // 0.75 equals none of the four presets, so the fifth chip is selected and shows the scale in
    // place of "Custom".
    EXPECT_EQ(chipTexts(*custom), (QStringList { u"0.25x"_s, u"0.5x"_s, u"1.0x"_s, u"2.0x"_s, u"0.75x*"_s }));
    QSignalSpy dialog(custom.get(), &LinkedRecipePickerModel::customScaleRequested);
    // Index 4 is the custom chip. Tapping it asks for the dialog, whose text starts from the
    // current scale.
    custom->tapChip(4);
    EXPECT_EQ(dialog.size(), 1);
    EXPECT_EQ(custom->customScaleText(), u"0.75"_s);

    auto preset = open({ link(u"a"_s, u"Tomato sauce"_s) }, std::nullopt, 0.5);
    EXPECT_EQ(chipTexts(*preset), (QStringList { u"0.25x"_s, u"0.5x*"_s, u"1.0x"_s, u"2.0x"_s, u"Custom"_s }));
    // A preset applies as soon as it is tapped: index 3 sets 2.0 and takes the star from 0.5x.
    preset->tapChip(3);
    EXPECT_EQ(preset->scale(), 2.0);
    EXPECT_EQ(chipTexts(*preset), (QStringList { u"0.25x"_s, u"0.5x"_s, u"1.0x"_s, u"2.0x*"_s, u"Custom"_s }));
}

TEST_F(LinkedRecipePickerTest, SetTakesOnlyAFiniteNumberAbove0)
{
    const struct
    {
        QString typed;
        std::optional<double> scale;
    } cases[] = {
        { u"0"_s, std::nullopt },
        { u"0.0"_s, std::nullopt },
        { QString(), std::nullopt },
        { u"."_s, std::nullopt },
        // Read as a double this is infinite, which the saved record cannot hold.
        { QString(400, u'9'), std::nullopt },
        { u"1.5"_s, 1.5 },
        { u"1."_s, 1.0 },
        { u"250"_s, 250.0 },
    };
    for (const auto &each : cases) {
        // The picker starts at 0.75, which no case types, so a refused text shows up as an
        // unchanged scale. It is also custom from the start, so the custom chip stays selected
        // whether or not the text is taken.
        auto picker = open({ link(u"a"_s, u"Tomato sauce"_s) }, std::nullopt, 0.75);
        picker->tapChip(4);
        picker->setCustomScaleText(each.typed);
        EXPECT_EQ(picker->setCustomScale(), each.scale.has_value()) << each.typed.toStdString();
        EXPECT_EQ(picker->scale(), each.scale.value_or(0.75)) << each.typed.toStdString();
        EXPECT_TRUE(picker->isCustomScale());
    }

    // A typed 1 is the custom chip's, not the preset's.
    auto picker = open({ link(u"a"_s, u"Tomato sauce"_s) });
    picker->tapChip(4);
    EXPECT_EQ(picker->customScaleText(), u"1.0"_s);
    // The setter keeps the leading number, so the "x" never reaches the stored text.
    picker->setCustomScaleText(u"1x"_s);
    EXPECT_EQ(picker->customScaleText(), u"1"_s);
    ASSERT_TRUE(picker->setCustomScale());
    // Two chips now read 1.0x and only the last has the star. The selection therefore has to
    // remember that the scale was typed; comparing the value with the presets would pick the third
    // chip.
    EXPECT_EQ(chipTexts(*picker), (QStringList { u"0.25x"_s, u"0.5x"_s, u"1.0x"_s, u"2.0x"_s, u"1.0x*"_s }));
}

TEST_F(LinkedRecipePickerTest, APerServingRecordCountsForTheWholeRecipeTimesTheScale)
{
    // calculatedServings marks these amounts as the total for the recipe, so 800 is not multiplied
    // by the 4 servings again.
    const QString whole = u"{\"calories\": 800.0, \"fat\": 30.4, \"calculatedServings\": 4}"_s;
    auto picker = open({ link(u"a"_s, u"Tomato sauce"_s, perServing100, u"4 servings"_s), link(u"b"_s, u"Pesto"_s, whole, u"4 servings"_s) });
    EXPECT_EQ(option(*picker, 0, LinkedRecipeOptionsModel::CalorieLineRole).toString(), u"400 cal total"_s);
    EXPECT_EQ(option(*picker, 0, LinkedRecipeOptionsModel::ServingsRole).toString(), u"4 servings"_s);
    EXPECT_EQ(option(*picker, 1, LinkedRecipeOptionsModel::CalorieLineRole).toString(), u"800 cal total"_s);

    EXPECT_EQ(picker->previewTitle(), u"Nutrition from Tomato sauce"_s);
    EXPECT_EQ(picker->scaleBadge(), QString());
    picker->tapChip(1);
    EXPECT_EQ(picker->scaleBadge(), u"0.5x"_s);
    EXPECT_TRUE(picker->hasPreview());
    // One serving times 4 servings times 0.5: 100 becomes 200 and 3 becomes 6. Fat and
    // carbohydrates are missing from the record and still get a row, with 0.
    EXPECT_EQ(preview(*picker), (QStringList { u"Calories 200 kcal"_s, u"Protein 6 g"_s, u"Total Fat 0 g"_s, u"Carbohydrates 0 g"_s }));
    EXPECT_FALSE(picker->showsOpenButton());

    picker->select(1);
    // The 0.5 tapped earlier outlives the change of recipe: 800 becomes 400, and 30.4 g of fat
    // becomes 15.2.
    EXPECT_EQ(preview(*picker).at(0), u"Calories 400 kcal"_s);
    EXPECT_EQ(preview(*picker).at(2), u"Total Fat 15 g"_s) << "15.2 rounds down";
}

TEST_F(LinkedRecipePickerTest, AChosenRecipeWithoutNutritionOffersToOpenIt)
{
    // The first recipe has no record and the second has JSON that ends after its opening brace.
    // Both must be treated as having no nutrition.
    auto picker = open({ link(u"a"_s, u"Tomato sauce"_s), link(u"b"_s, u"Pesto"_s, u"{"_s), link(u"c"_s, u"Gravy"_s, perServing100) });
    for (const int row : { 0, 1 }) {
        picker->select(row);
        EXPECT_FALSE(option(*picker, row, LinkedRecipeOptionsModel::HasNutritionRole).toBool());
        EXPECT_EQ(option(*picker, row, LinkedRecipeOptionsModel::CalorieLineRole).toString(), u"No nutrition data"_s);
        EXPECT_FALSE(picker->hasPreview());
        EXPECT_TRUE(picker->showsOpenButton());
    }
    picker->select(0);
    EXPECT_EQ(picker->openLabel(), u"Open Tomato sauce"_s);
    picker->openRecipe();
    EXPECT_EQ(m_opened, QStringList { u"a"_s });
    EXPECT_FALSE(picker->hasAnswered()) << "the sheet decides whether the picker closes";

    picker->select(2);
    EXPECT_TRUE(picker->hasPreview());
    EXPECT_FALSE(picker->showsOpenButton());
}

TEST_F(LinkedRecipePickerTest, WithoutLinksNothingIsChosenAndApplyHandsOverTheScaleAlone)
{
    auto picker = open({}, std::nullopt, 2.0);
    EXPECT_EQ(picker->previewTitle(), u"Nutrition from linked recipe"_s);
    EXPECT_FALSE(picker->hasPreview());
    EXPECT_FALSE(picker->showsOpenButton());
    // With no recipe chosen there is no id to hand over, so the callback must not run.
    picker->openRecipe();
    EXPECT_TRUE(m_opened.isEmpty());
    picker->apply();
    EXPECT_EQ(answerOf(*picker), (LinkedRecipeChoice { .recipeId = std::nullopt, .scale = 2.0 }));
}

TEST_F(LinkedRecipePickerTest, ItAnswersOnceTheChoiceOrNothing)
{
    auto applied = open({ link(u"a"_s, u"Tomato sauce"_s), link(u"b"_s, u"Pesto"_s) });
    QSignalSpy answered(applied.get(), &LinkedRecipePickerModel::answered);
    applied->select(1);
    applied->tapChip(0);
    applied->apply();
    // A cancel after apply must neither emit a second time nor replace the answer already given,
    // recipe b at 0.25.
    applied->cancel();
    EXPECT_EQ(answered.size(), 1);
    EXPECT_EQ(answerOf(*applied), (LinkedRecipeChoice { .recipeId = u"b"_s, .scale = 0.25 }));

    auto cancelled = open({ link(u"a"_s, u"Tomato sauce"_s) });
    cancelled->tapChip(3);
    // Cancelling drops the 2.0 tapped just before: the answer is empty, not a choice with the old
    // scale.
    cancelled->cancel();
    EXPECT_EQ(answerOf(*cancelled), std::nullopt);

    // The picker is a temporary that dies at the end of this statement, while its future lives on.
    // Its destruction has to finish the future with an empty answer, or code awaiting it would
    // never resume.
    QFuture<std::optional<LinkedRecipeChoice>> gone = open({ link(u"a"_s, u"Tomato sauce"_s) })->answer();
    ASSERT_TRUE(gone.isFinished());
    EXPECT_EQ(gone.result(), std::nullopt);
}

} // namespace
} // namespace bw::test
