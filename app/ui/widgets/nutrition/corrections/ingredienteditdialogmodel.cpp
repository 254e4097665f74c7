/*
 * Drives the ingredient edit dialog: a delayed food search and a set of typed nutrient fields that
 * end in a single answer. A new search text waits, then search takes a fresh generation number and
 * runSearch awaits the food list; a reply that is still the newest passes through setFoods and
 * showFoods into the rows the view shows. Picking a food, applying typed values and cancelling
 * meet in finish, which resolves the promise once, and the destructor resolves it if nothing else
 * did. The found foods and the shown rows share one order, so a row number from the view also
 * indexes the foods.
 */
#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/nutrition/foodlistsource.h"
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"
#include "app/utils/numbertext.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Sodium is the default case, so a nutrient added to fieldNutrients carries the sodium label until
// it gets a case of its own here.
QString fieldLabel(const AppLocalizations &texts, NutritionData::Nutrient nutrient)
{
    switch (nutrient) {
    case NutritionData::Calories:
        return texts.nutritionCalories();
    case NutritionData::Protein:
        return texts.nutritionProtein();
    case NutritionData::Carbohydrates:
        return texts.nutritionCarbs();
    case NutritionData::Fat:
        return texts.nutritionFat();
    case NutritionData::Fiber:
        return texts.nutritionFiber();
    case NutritionData::Sugar:
        return texts.nutritionSugar();
    default:
        return texts.nutritionSodium();
    }
}

} // namespace

void FoodResultsModel::setRows(const QList<Row> &rows)
{
    publishCounted(m_rows, rows, [](const Row &row) { return row.fdcId; });
}

int FoodResultsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FoodResultsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (row == nullptr) {
        return {};
    }
    switch (role) {
    case FdcIdRole:
        return row->fdcId;
    case DescriptionRole:
        return row->description;
    case CategoryRole:
        return row->category;
    case CalorieLineRole:
        return row->calorieLine;
    default:
        return {};
    }
}

QHash<int, QByteArray> FoodResultsModel::roleNames() const
{
    return {
        { FdcIdRole, "fdcId" },
        { DescriptionRole, "description" },
        { CategoryRole, "category" },
        { CalorieLineRole, "calorieLine" },
    };
}

IngredientEditDialogModel::IngredientEditDialogModel(
    nutrition::IngredientEditRequest request, nutrition::FoodListSource &foods, OneShotTimers &timers, const Catalogue &catalogue, QObject *parent)
    : QObject(parent)
    , m_foods(foods)
    , m_timers(timers)
    , m_catalogue(catalogue)
    , m_rowText(std::move(request.displayText))
    , m_searchText(std::move(request.searchTerm))
{
    // Appends one text per entry of fieldNutrients, in that order; setFieldText and applyManual
    // rely on the shared index. The moves above took other members of the request, so its
    // nutrition is still intact here.
    for (const NutritionData::Nutrient nutrient : fieldNutrients) {
        m_fieldTexts.append(request.nutrition ? nutrition::wholeNumberText(request.nutrition->value(nutrient)) : QString());
    }
    // The calorie lines are stored in the rows as finished text and must be rebuilt in the new
    // language. The field labels are made when read, so the signal is enough for them. No new
    // search is needed.
    connect(&m_catalogue, &Catalogue::languageChanged, this, [this] {
        showFoods();
        Q_EMIT textsChanged();
    });
    m_answer.start();
    search(m_searchText);
}

IngredientEditDialogModel::~IngredientEditDialogModel()
{
    // A dialog that goes without answering answers nothing, so no one waits for it for ever.
    if (!m_answered) {
        // Resolved directly, because finish would also emit answered from an object that is
        // already being destroyed.
        m_answer.addResult(std::nullopt);
        m_answer.finish();
    }
}

QString IngredientEditDialogModel::rowText() const
{
    return m_rowText;
}

QString IngredientEditDialogModel::searchText() const
{
    return m_searchText;
}

void IngredientEditDialogModel::setSearchText(const QString &text)
{
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    Q_EMIT searchTextChanged();
    // The waits cannot be cancelled: each searches only when no later change came meanwhile.
    m_timers.after(std::chrono::milliseconds(waitMilliseconds), this, [this, text] {
        // Typing "ri" and then "rice" within the wait starts two timers; the first finds "rice"
        // and does nothing. Going "a", "ab", "a" lets two timers match, and the generation number
        // then drops the older search if it is still running.
        if (text == m_searchText && !m_answered) {
            search(text);
        }
    });
}

bool IngredientEditDialogModel::isSearching() const
{
    return m_searching;
}

FoodResultsModel *IngredientEditDialogModel::results()
{
    return &m_results;
}

QString IngredientEditDialogModel::countText() const
{
    return m_found.isEmpty() ? QString() : m_catalogue.texts().nutriSheetResultsFound(int(m_found.size()));
}

QString IngredientEditDialogModel::emptyText() const
{
    return m_found.isEmpty() && !m_searching ? m_catalogue.texts().nutriSheetNoResultsFound() : QString();
}

QVariantList IngredientEditDialogModel::fields() const
{
    QVariantList fields;
    for (const NutritionData::Nutrient nutrient : fieldNutrients) {
        const QStringView key = NutritionData::keyOf(nutrient);
        const nutrition::NutrientInfo *info = nutrition::getNutrientInfo(key);
        fields.append(QVariantMap {
            { u"key"_s, key.toString() },
            { u"label"_s, fieldLabel(m_catalogue.texts(), nutrient) },
            { u"unit"_s, info != nullptr ? info->unit.toString() : QString() },
        });
    }
    return fields;
}

QStringList IngredientEditDialogModel::fieldTexts() const
{
    return m_fieldTexts;
}

void IngredientEditDialogModel::setFieldText(int field, const QString &text)
{
    if (field < 0 || field >= m_fieldTexts.size()) {
        return;
    }
    const QString kept = nutrition::leadingDecimalOf(text);
    // Told even when the kept text is the one held, so a field showing more than it keeps shows it again.
    if (kept != m_fieldTexts.at(field) || kept != text) {
        m_fieldTexts[field] = kept;
        Q_EMIT fieldTextsChanged();
    }
}

void IngredientEditDialogModel::clearSearch()
{
    // Without this, a search still running would refill the emptied list when it comes back. The
    // text is cleared directly and not through setSearchText, so no new wait starts.
    ++m_generation;
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        Q_EMIT searchTextChanged();
    }
    setFoods({});
    setSearching(false);
}

void IngredientEditDialogModel::pickFood(int row)
{
    // The row comes from the view and is checked against the foods held now, so a number outside
    // the list is ignored.
    if (row < 0 || row >= m_found.size()) {
        return;
    }
    finish(nutrition::IngredientEditResult { .isManual = false, .food = m_found.at(row) });
}

void IngredientEditDialogModel::applyManual()
{
    NutritionData typed;
    for (qsizetype field = 0; field < m_fieldTexts.size(); ++field) {
        typed.setValue(fieldNutrients.at(std::size_t(field)), numbertext::parseReal(m_fieldTexts.at(field)));
    }
    // The test is for presence, not size: a typed 0 for calories is enough to apply, while fiber,
    // sugar or sodium alone are not.
    if (!typed.value(NutritionData::Calories) && !typed.value(NutritionData::Protein) && !typed.value(NutritionData::Carbohydrates)
        && !typed.value(NutritionData::Fat)) {
        Q_EMIT warning(m_catalogue.texts().nutritionEnterAtLeastOne());
        return;
    }
    finish(nutrition::IngredientEditResult { .isManual = true, .nutrition = typed });
}

void IngredientEditDialogModel::cancel()
{
    finish(std::nullopt);
}

QFuture<std::optional<nutrition::IngredientEditResult>> IngredientEditDialogModel::answer()
{
    return m_answer.future();
}

bool IngredientEditDialogModel::hasAnswered() const
{
    return m_answered;
}

void IngredientEditDialogModel::search(const QString &query)
{
    // Whatever runs now is older and will be dropped when it comes back.
    const int generation = ++m_generation;
    // The generation was raised before this check, so an emptied query also drops the search that
    // was running.
    if (query.trimmed().isEmpty()) {
        setFoods({});
        setSearching(false);
        return;
    }
    setSearching(true);
    runSearch(generation, query);
}

// The query is taken by value because the coroutine outlives the call that started it, and the
// caller's string may be gone by the time it resumes.
QCoro::Task<> IngredientEditDialogModel::runSearch(int generation, QString query)
{
    // The dialog can be destroyed while the search runs. After the wait no member may be touched
    // until this pointer has been checked, and that includes the catch block.
    QPointer<IngredientEditDialogModel> guard(this);
    std::optional<QList<nutrition::UsdaFoodResult>> found;
    try {
        found = co_await m_foods.searchFoods(query, searchLimit);
    } catch (const std::exception &failure) {
        diag(u"IngredientEditDialog", u"Search failed: "_s + QString::fromUtf8(failure.what()));
    }
    // The guard must come first, as the other two tests read members. If search 3 returns after
    // search 4 began, it leaves without clearing the searching flag, which by then belongs to
    // search 4.
    if (!guard || generation != m_generation || m_answered) {
        co_return;
    }
    // A failed search keeps the list it would have replaced.
    if (found) {
        setFoods(std::move(*found));
    }
    // Cleared after the list is set: the other way round, an empty list about to be filled would
    // briefly read "No results found".
    setSearching(false);
}

void IngredientEditDialogModel::setFoods(QList<nutrition::UsdaFoodResult> foods)
{
    m_found = std::move(foods);
    showFoods();
}

void IngredientEditDialogModel::setSearching(bool searching)
{
    if (searching != m_searching) {
        m_searching = searching;
        Q_EMIT searchingChanged();
        // The text of an empty list depends on this flag as well as on the foods, so it has to be
        // read again.
        Q_EMIT listTextsChanged();
    }
}

void IngredientEditDialogModel::showFoods()
{
    QList<FoodResultsModel::Row> rows;
    rows.reserve(m_found.size());
    for (const nutrition::UsdaFoodResult &food : std::as_const(m_found)) {
        const std::optional<double> calories = food.calories();
        rows.append({
            .fdcId = food.fdcId,
            .description = food.description,
            .category = food.foodCategory.value_or(QString()),
            .calorieLine = calories ? m_catalogue.texts().nutriSheetCalPer100g(nutrition::wholeCountOf(*calories)) : QString(),
        });
    }
    m_results.setRows(rows);
    Q_EMIT listTextsChanged();
}

void IngredientEditDialogModel::finish(std::optional<nutrition::IngredientEditResult> result)
{
    if (m_answered) {
        return;
    }
    // Set before the promise is resolved, so a call that comes back in from a waiter or from the
    // signal finds the dialog answered and does nothing. It also stops pending waits from
    // searching and makes a running search drop its result.
    m_answered = true;
    m_answer.addResult(std::move(result));
    m_answer.finish();
    Q_EMIT answered();
}

} // namespace bw
