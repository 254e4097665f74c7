/*
 * Builds the row corrections' view models over scripted parts and turns their answers into plain
 * maps that QML can compare. An edit dialog runs its searches against the fixture's food list and
 * its delays against the manual timers, so a search moves on only through advance and ends through
 * answerSearch. The searched signal tells bindings to read the queries again, and opened does the
 * same for the recipes handed over by a picker. The answer methods can be called at any time, as
 * they first check whether the model has answered.
 */
#include "correctionsfixture.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Hands the object to C++: QML must not collect what the fixture owns.
template<typename Model>
Model *keptByCpp(Model *model)
{
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

} // namespace

CorrectionsFixture::CorrectionsFixture(QObject *parent) : QObject(parent)
{
}

CorrectionsFixture::~CorrectionsFixture() = default;

// Falls back to the fixture's own catalogue when the program has none, so the models get a valid
// reference either way.
const Catalogue &CorrectionsFixture::catalogue() const
{
    // The views show the program's texts, as the sheet's models would.
    return Catalogue::program() ? *Catalogue::program() : m_catalogue;
}

QStringList CorrectionsFixture::queries() const
{
    return m_foods.queries();
}

QStringList CorrectionsFixture::openedRecipes() const
{
    return m_opened;
}

IngredientEditDialogModel *CorrectionsFixture::openDialog(const QString &term, const QString &rowText, const QVariantMap &nutrition)
{
    std::optional<NutritionData> current;
    // An empty map means the row has no nutrition at all, which differs from nutrition with no
    // value set. With { calories: 99.5 } the calories are set and each other nutrient stays unset,
    // because a missing key gives an invalid QVariant.
    if (!nutrition.isEmpty()) {
        current.emplace();
        for (int index = 0; index < NutritionData::nutrientCount; ++index) {
            const auto nutrient = NutritionData::Nutrient(index);
            const QVariant value = nutrition.value(NutritionData::keyOf(nutrient).toString());
            if (value.isValid()) {
                current->setValue(nutrient, value.toDouble());
            }
        }
    }
    // The dialog may search while it is being constructed, before its signal is connected.
    // Comparing the count of searches on both sides of the construction catches that, and the
    // signal is then emitted by hand.
    const qsizetype before = m_foods.searches.size();
    auto *dialog = new IngredientEditDialogModel({ .searchTerm = term, .displayText = rowText, .nutrition = current }, m_foods, m_timers, catalogue(), this);
    connect(dialog, &IngredientEditDialogModel::searchingChanged, this, &CorrectionsFixture::searched);
    if (m_foods.searches.size() != before) {
        Q_EMIT searched();
    }
    return keptByCpp(dialog);
}

void CorrectionsFixture::answerSearch(int search, const QVariantList &foods)
{
    QList<nutrition::UsdaFoodResult> answer;
    for (const QVariant &each : foods) {
        const QVariantMap fields = each.toMap();
        nutrition::UsdaFoodResult food;
        food.fdcId = fields.value(u"fdcId"_s).toLongLong();
        food.description = fields.value(u"description"_s).toString();
        // Category and calories are filled only when their key is present, so a test can describe
        // a food that lacks them. A calories value of 0 is still an entry, unlike a missing one.
        if (fields.contains(u"category"_s)) {
            food.foodCategory = fields.value(u"category"_s).toString();
        }
        if (fields.contains(u"calories"_s)) {
            food.nutrients.insert(1008, fields.value(u"calories"_s).toDouble());
        }
        answer.append(food);
    }
    m_foods.answer(search, answer);
}

void CorrectionsFixture::advance(int milliseconds)
{
    // A timer that runs out may start a search. However many start in this one step, a single
    // signal is emitted here, after the clock has moved, so a listener reads the full list.
    const qsizetype before = m_foods.searches.size();
    m_timers.advance(std::chrono::milliseconds(milliseconds));
    if (m_foods.searches.size() != before) {
        Q_EMIT searched();
    }
}

// Gives one of three shapes: { answered: false } for a null or still open dialog, answered with
// chosen false when it closed without a result, and the full map otherwise. Nutrients without a
// value are left out of the nested map rather than given as 0.
QVariantMap CorrectionsFixture::dialogAnswer(IngredientEditDialogModel *dialog) const
{
    if (dialog == nullptr || !dialog->hasAnswered()) {
        return { { u"answered"_s, false } };
    }
    const std::optional<nutrition::IngredientEditResult> result = dialog->answer().result();
    if (!result) {
        return { { u"answered"_s, true }, { u"chosen"_s, false } };
    }
    QVariantMap values;
    for (int index = 0; index < NutritionData::nutrientCount; ++index) {
        const auto nutrient = NutritionData::Nutrient(index);
        if (const std::optional<double> value = result->nutrition.value(nutrient)) {
            values.insert(NutritionData::keyOf(nutrient).toString(), *value);
        }
    }
    return {
        { u"answered"_s, true },
        { u"chosen"_s, true },
        { u"isManual"_s, result->isManual },
        { u"fdcId"_s, result->food.fdcId },
        { u"nutrition"_s, values },
    };
}

LinkedRecipePickerModel *CorrectionsFixture::openPicker(const QString &ingredientName, const QVariantList &links, const QString &selectedId, double scale)
{
    QList<RecipeLinkInfo> candidates;
    for (const QVariant &each : links) {
        const QVariantMap fields = each.toMap();
        Recipe::Fields recipe;
        recipe.id = fields.value(u"id"_s).toString();
        recipe.cookbookId = u"starter"_s;
        recipe.title = fields.value(u"title"_s).toString();
        // Keeps an absent key apart from an empty text: without servings the recipe has none,
        // while servings: "" stores an empty string.
        const auto optionalText = [&fields](const QString &key) { return fields.contains(key) ? std::optional(fields.value(key).toString()) : std::nullopt; };
        recipe.servings = optionalText(u"servings"_s);
        recipe.nutritionJson = optionalText(u"nutritionJson"_s);
        recipe.imagePath = optionalText(u"imagePath"_s);
        candidates.append({ Recipe(recipe), 1.0 });
    }
    nutrition::LinkedRecipePickerRequest request {
        .ingredientName = ingredientName,
        .candidates = candidates,
        .selectedRecipeId = selectedId.isEmpty() ? std::nullopt : std::optional(selectedId),
        .scale = scale,
        .openRecipe =
            [this](const QString &id) {
                // The id is appended before the signal, so a handler that reads openedRecipes
                // already finds it.
                m_opened.append(id);
                Q_EMIT opened();
            },
    };
    return keptByCpp(new LinkedRecipePickerModel(std::move(request), catalogue(), this));
}

QVariantMap CorrectionsFixture::pickerAnswer(LinkedRecipePickerModel *picker) const
{
    if (picker == nullptr || !picker->hasAnswered()) {
        return { { u"answered"_s, false } };
    }
    const std::optional<nutrition::LinkedRecipeChoice> choice = picker->answer().result();
    if (!choice) {
        return { { u"answered"_s, true }, { u"chosen"_s, false } };
    }
    // A choice may carry no recipe id. It still reports chosen as true, with an invalid QVariant
    // that QML sees as undefined, so it stays distinct from a picker closed without a choice.
    return {
        { u"answered"_s, true },
        { u"chosen"_s, true },
        { u"recipeId"_s, choice->recipeId ? QVariant(*choice->recipeId) : QVariant() },
        { u"scale"_s, choice->scale },
    };
}

} // namespace bw::test
