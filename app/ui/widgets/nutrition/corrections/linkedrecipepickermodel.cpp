/*
 * Holds the chosen sub-recipe and the scale for an ingredient that links recipes, and resolves one
 * future with that pair or with nothing. Choosing a row or a scale changes this state and runs
 * update, which rebuilds the option rows and emits changed; the preview, badge, chips and labels
 * are not stored but worked out from the state when they are read. Apply and cancel both go
 * through finish, which lets the first answer win. Opening a recipe only calls the request's
 * callback and leaves the picker unanswered.
 */
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"
#include "app/utils/numbertext.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

void LinkedRecipeOptionsModel::setRows(const QList<Row> &rows)
{
    publish(m_rows, rows, [](const Row &row) { return row.recipeId; });
}

int LinkedRecipeOptionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LinkedRecipeOptionsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (row == nullptr) {
        return {};
    }
    switch (role) {
    case RecipeIdRole:
        return row->recipeId;
    case TitleRole:
        return row->title;
    case ImagePathRole:
        return row->imagePath;
    case CourseIdRole:
        return row->courseId;
    case CategoryIdRole:
        return row->categoryId;
    case ServingsRole:
        return row->servings;
    case HasNutritionRole:
        return row->hasNutrition;
    case CalorieLineRole:
        return row->calorieLine;
    case SelectedRole:
        return row->selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> LinkedRecipeOptionsModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks them without a compile error.
    return {
        { RecipeIdRole, "recipeId" },
        { TitleRole, "title" },
        { ImagePathRole, "imagePath" },
        { CourseIdRole, "courseId" },
        { CategoryIdRole, "categoryId" },
        { ServingsRole, "servings" },
        { HasNutritionRole, "hasNutrition" },
        { CalorieLineRole, "calorieLine" },
        { SelectedRole, "selected" },
    };
}

// The scale is read from the member and not from the parameter, so m_request has to be declared
// before m_scale in the class.
LinkedRecipePickerModel::LinkedRecipePickerModel(nutrition::LinkedRecipePickerRequest request, const Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_request(std::move(request)), m_catalogue(catalogue), m_scale(m_request.scale)
{
    m_selectedId = m_request.selectedRecipeId;
    // With nothing chosen yet the first candidate is preselected, so applying at once answers that
    // recipe. Without candidates the choice stays none and only the scale is answered.
    if (!m_selectedId && !m_request.candidates.isEmpty()) {
        m_selectedId = m_request.candidates.constFirst().recipe.id();
    }
    // The comparison is exact: a scale that equals a preset opens with that chip selected, and one
    // that differs at all opens as custom.
    m_isCustomScale = std::find(presetScales.cbegin(), presetScales.cend(), m_scale) == presetScales.cend();
    connect(&m_catalogue, &Catalogue::languageChanged, this, &LinkedRecipePickerModel::update);
    m_answer.start();
    update();
}

LinkedRecipePickerModel::~LinkedRecipePickerModel()
{
    // A picker that goes without answering answers nothing, so no one waits for it for ever.
    if (!m_answered) {
        m_answer.addResult(std::nullopt);
        m_answer.finish();
    }
}

QString LinkedRecipePickerModel::ingredientName() const
{
    return m_request.ingredientName;
}

double LinkedRecipePickerModel::heightFraction() const
{
    // The taller share is for a choice between several recipes; none or one gets 0.65.
    return m_request.candidates.size() > 1 ? 0.85 : 0.65;
}

QString LinkedRecipePickerModel::countText() const
{
    const qsizetype count = m_request.candidates.size();
    return count > 1 ? m_catalogue.texts().nutriSheetRecipesLinked(int(count)) : QString();
}

LinkedRecipeOptionsModel *LinkedRecipePickerModel::options()
{
    return &m_options;
}

QString LinkedRecipePickerModel::previewTitle() const
{
    const RecipeLinkInfo *link = selectedLink();
    return link != nullptr ? m_catalogue.texts().nutriSheetFromRecipe(link->recipe.title()) : m_catalogue.texts().nutriSheetFromLinkedRecipe();
}

QString LinkedRecipePickerModel::scaleBadge() const
{
    // The badge is for a scale that changes the amounts, so exactly 1 shows none.
    return m_scale != 1.0 ? nutrition::scaleText(m_scale) : QString();
}

bool LinkedRecipePickerModel::hasPreview() const
{
    return scaledNutrition().has_value();
}

QVariantList LinkedRecipePickerModel::previewRows() const
{
    const std::optional<NutritionData> values = scaledNutrition();
    if (!values) {
        return {};
    }
    const AppLocalizations &texts = m_catalogue.texts();
    const struct
    {
        NutritionData::Nutrient nutrient;
        QString label;
        QString unit;
    } rows[] = {
        { NutritionData::Calories, texts.nutritionCalories(), u"kcal"_s },
        { NutritionData::Protein, texts.nutritionProtein(), u"g"_s },
        { NutritionData::Fat, texts.nutritionFat(), u"g"_s },
        { NutritionData::Carbohydrates, texts.nutritionCarbs(), u"g"_s },
    };
    QVariantList preview;
    // A nutrient missing from the record is shown as 0 and its row is kept, so a preview has these
    // four rows whatever the record holds.
    for (const auto &row : rows) {
        preview.append(QVariantMap {
            { u"key"_s, NutritionData::keyOf(row.nutrient).toString() },
            { u"label"_s, row.label },
            { u"value"_s, nutrition::wholeNumberText(values->value(row.nutrient).value_or(0)) },
            { u"unit"_s, row.unit },
        });
    }
    return preview;
}

QVariantList LinkedRecipePickerModel::chips() const
{
    QVariantList chips;
    for (const double preset : presetScales) {
        // The custom flag is checked as well as the value: a typed scale that happens to equal a
        // preset stays custom, so the preset's chip is not selected and the last chip shows the
        // number.
        chips.append(QVariantMap { { u"label"_s, nutrition::scaleText(preset) }, { u"selected"_s, !m_isCustomScale && m_scale == preset } });
    }
    // This chip must stay last, because tapChip takes the index just past the presets as the
    // custom one.
    chips.append(QVariantMap {
        { u"label"_s, m_isCustomScale ? nutrition::scaleText(m_scale) : m_catalogue.texts().custom() },
        { u"selected"_s, m_isCustomScale },
    });
    return chips;
}

bool LinkedRecipePickerModel::showsOpenButton() const
{
    // Offered for a chosen recipe whose nutrition is missing or cannot be read, which is when
    // there is no preview to show.
    return selectedLink() != nullptr && !scaledNutrition();
}

QString LinkedRecipePickerModel::openLabel() const
{
    const RecipeLinkInfo *link = selectedLink();
    return link != nullptr ? m_catalogue.texts().nutritionOpenRecipe(link->recipe.title()) : QString();
}

QString LinkedRecipePickerModel::customScaleText() const
{
    return m_customScaleText;
}

void LinkedRecipePickerModel::setCustomScaleText(const QString &text)
{
    // This changes the text alone; the scale in use stays as it is until setCustomScale accepts
    // the text.
    const QString kept = nutrition::leadingDecimalOf(text);
    // Told even when the kept text is the one held, so a field showing more than it keeps shows it again.
    if (kept != m_customScaleText || kept != text) {
        m_customScaleText = kept;
        Q_EMIT customScaleTextChanged();
    }
}

const std::optional<QString> &LinkedRecipePickerModel::selectedRecipeId() const
{
    return m_selectedId;
}

double LinkedRecipePickerModel::scale() const
{
    return m_scale;
}

bool LinkedRecipePickerModel::isCustomScale() const
{
    return m_isCustomScale;
}

void LinkedRecipePickerModel::select(int row)
{
    if (row < 0 || row >= m_request.candidates.size() || m_answered) {
        return;
    }
    // The scale is kept when another recipe is chosen, so the new preview uses the same factor.
    m_selectedId = m_request.candidates.at(row).recipe.id();
    update();
}

void LinkedRecipePickerModel::tapChip(int chip)
{
    // An index equal to the number of presets is allowed, as it is the custom chip: with four
    // presets, 0 to 3 would set a scale and 4 would ask for one.
    if (chip < 0 || chip > int(presetScales.size()) || m_answered) {
        return;
    }
    if (chip < int(presetScales.size())) {
        setScale(presetScales.at(std::size_t(chip)), false);
        return;
    }
    // Tapping the custom chip does not change the scale yet. The text is filled with the scale in
    // use before the request goes out, so the input opens on the current number.
    m_customScaleText = numbertext::toShortestText(m_scale);
    Q_EMIT customScaleTextChanged();
    Q_EMIT customScaleRequested();
}

bool LinkedRecipePickerModel::setCustomScale()
{
    const std::optional<double> typed = numbertext::parseReal(m_customScaleText);
    // The typed scale goes into the saved record, which cannot hold an infinite number.
    if (!typed || !(*typed > 0) || !std::isfinite(*typed)) {
        return false;
    }
    setScale(*typed, true);
    return true;
}

void LinkedRecipePickerModel::openRecipe()
{
    const RecipeLinkInfo *link = selectedLink();
    // The callback may be unset, and calling an empty std::function throws.
    if (link != nullptr && !m_answered && m_request.openRecipe) {
        m_request.openRecipe(link->recipe.id());
    }
}

void LinkedRecipePickerModel::apply()
{
    // The recipe is none here when the row had no candidates, yet this still differs from cancel,
    // since the scale is answered.
    finish(nutrition::LinkedRecipeChoice { .recipeId = m_selectedId, .scale = m_scale });
}

void LinkedRecipePickerModel::cancel()
{
    finish(std::nullopt);
}

QFuture<std::optional<nutrition::LinkedRecipeChoice>> LinkedRecipePickerModel::answer()
{
    return m_answer.future();
}

bool LinkedRecipePickerModel::hasAnswered() const
{
    return m_answered;
}

// Returns a pointer into the request's candidates, or null when nothing is chosen or the chosen id
// is not among them. The title, preview and open button all depend on it, so they treat an unknown
// id like no choice.
const RecipeLinkInfo *LinkedRecipePickerModel::selectedLink() const
{
    if (!m_selectedId) {
        return nullptr;
    }
    const auto found = std::find_if(
        m_request.candidates.cbegin(), m_request.candidates.cend(), [this](const RecipeLinkInfo &link) { return link.recipe.id() == *m_selectedId; });
    return found != m_request.candidates.cend() ? &*found : nullptr;
}

std::optional<NutritionData> LinkedRecipePickerModel::scaledNutrition() const
{
    const RecipeLinkInfo *link = selectedLink();
    if (link == nullptr) {
        return std::nullopt;
    }
    const std::optional<NutritionData> whole = nutrition::wholeRecipeNutritionOf(link->recipe);
    // The scale applies to the whole recipe: one that comes to 1000 kcal previews as 500 at scale
    // 0.5.
    return whole ? std::optional(whole->scaled(m_scale)) : std::nullopt;
}

void LinkedRecipePickerModel::setScale(double scale, bool custom)
{
    // Both values are set before update, because the chips read them together as soon as changed
    // goes out.
    m_scale = scale;
    m_isCustomScale = custom;
    update();
}

// Runs after a change of choice, scale or language. The rows themselves do not depend on the
// scale: a recipe of 1000 kcal keeps that total in its line at scale 0.5, while the preview halves
// it.
void LinkedRecipePickerModel::update()
{
    const AppLocalizations &texts = m_catalogue.texts();
    QList<LinkedRecipeOptionsModel::Row> rows;
    rows.reserve(m_request.candidates.size());
    for (const RecipeLinkInfo &link : std::as_const(m_request.candidates)) {
        const Recipe &recipe = link.recipe;
        const std::optional<NutritionData> whole = nutrition::wholeRecipeNutritionOf(recipe);
        // Nutrition without a calorie value gives a total of 0, and a recipe without usable
        // nutrition gets the no-data text instead. The selected test is false for every row while
        // nothing is chosen.
        rows.append({
            .recipeId = recipe.id(),
            .title = recipe.title(),
            .imagePath = recipe.imagePath().value_or(QString()),
            .courseId = recipe.courseId().value_or(QString()),
            .categoryId = recipe.categoryId().value_or(QString()),
            .servings = recipe.servings().value_or(QString()),
            .hasNutrition = whole.has_value(),
            .calorieLine
            = whole ? texts.nutriSheetCalTotal(nutrition::wholeCountOf(whole->value(NutritionData::Calories).value_or(0))) : texts.nutriSheetNoData(),
            .selected = recipe.id() == m_selectedId,
        });
    }
    // The rows are replaced before the signal, so whoever reacts to changed finds the options and
    // the getters in agreement.
    m_options.setRows(rows);
    Q_EMIT changed();
}

void LinkedRecipePickerModel::finish(std::optional<nutrition::LinkedRecipeChoice> choice)
{
    if (m_answered) {
        return;
    }
    // Set before the promise is resolved, so a second apply or a cancel set off by the answer is
    // ignored, as are further row and chip taps.
    m_answered = true;
    m_answer.addResult(std::move(choice));
    m_answer.finish();
    Q_EMIT answered();
}

namespace nutrition {

// None has two causes, a recipe without a nutrition record and a record that yields no value when
// read. Callers see no difference: both give the no-data line, no preview and the open button.
// Otherwise the total is worked out with the recipe's servings count.
std::optional<NutritionData> wholeRecipeNutritionOf(const Recipe &recipe)
{
    if (!recipe.nutritionJson()) {
        return std::nullopt;
    }
    const NutritionJsonRead read = readNutritionJson(*recipe.nutritionJson());
    return read.value ? std::optional(read.value->totalOf(servingsCountOf(recipe.servings()))) : std::nullopt;
}

} // namespace nutrition

} // namespace bw
