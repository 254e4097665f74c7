/*
 * Drives one sheet from its first calculation to its single answer. Calculations resolve the
 * linked sub-recipes, ask the backend and store the result; editing a row or choosing a linked
 * recipe waits on a prompt, records the change under the row's key and calculates again. The
 * manual fields live beside the result and are filled from it on request or when their tab opens.
 * Saving, closing and opening a linked recipe all end in finish, which fulfils the promise once.
 * Where members are used after a co_await, a QPointer is checked first, as the sheet may have been
 * deleted meanwhile.
 */
#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/nutrition/foodlistsource.h"
#include "app/services/pantry/ingredientkey.h"
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"
#include "app/utils/diagnostics.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

namespace {

// The nutrient each manual field holds, in field order.
constexpr std::array<NutritionData::Nutrient, NutritionSheetModel::manualFieldCount> fieldNutrients {
    NutritionData::Calories,
    NutritionData::Protein,
    NutritionData::Carbohydrates,
    NutritionData::Fat,
    NutritionData::Fiber,
    NutritionData::Sugar,
    NutritionData::Sodium,
};

// The grams a picked food counts for when its row could not be weighed.
constexpr double unweighedGrams = 100.0;

// Only the test is trimmed: a text of spaces becomes "1", while " 4 " is kept with its spaces.
QString servingsOrOne(const QString &servings)
{
    return servings.trimmed().isEmpty() ? u"1"_s : servings;
}

std::optional<double> fieldValue(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString nutritionSearchTerm(const QString &ingredientName)
{
    const QString term = pantry::ingredientKeyFor(ingredientName).displayName.trimmed();
    return term.isEmpty() ? ingredientName.trimmed() : term;
}

NutritionSheetModel::NutritionSheetModel(
    NutritionSheetRequest request, NutritionSheetBackend &backend, NutritionSheetPrompts &prompts, const Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_request(std::move(request)), m_backend(backend), m_prompts(prompts), m_catalogue(catalogue)
{
    // The blank text is replaced before the count is read from it, so the count and the text later
    // sent to the backend agree.
    m_request.servings = servingsOrOne(m_request.servings);
    m_servingsCount = servingsCountOf(m_request.servings);
    m_answer.start();
    // Fills all the fields from the stored record without setting m_typed, so a sheet just opened
    // on an existing record has no unsaved work.
    if (m_request.existing) {
        fillManualFields(m_request.existing->perServingOf(m_servingsCount), false);
    }
}

NutritionSheetModel::~NutritionSheetModel()
{
    // A sheet deleted unanswered still gives its waiter an empty record; a promise destroyed
    // unfinished would leave a cancelled future with no result to read. Unlike finish, this emits
    // nothing.
    if (!m_answered) {
        m_answered = true;
        m_answer.addResult(std::optional<NutritionData>());
        m_answer.finish();
    }
}

bool NutritionSheetModel::isLoading() const
{
    return m_loading;
}

QString NutritionSheetModel::errorText() const
{
    return m_errorText;
}

bool NutritionSheetModel::hasResult() const
{
    return m_result.has_value();
}

int NutritionSheetModel::currentTab() const
{
    return m_currentTab;
}

void NutritionSheetModel::setCurrentTab(int tab)
{
    // Any number but 1 selects the calculated tab, so -1 and 7 both become 0.
    tab = tab == 1 ? 1 : 0;
    if (tab == m_currentTab) {
        return;
    }
    m_currentTab = tab;
    // Reaching the manual tab fills the gaps from the estimate, every time, however it was reached.
    if (tab == 1 && m_result) {
        fillManualFields(m_result->perServing, true);
    }
    // Emitted after the fill, so a view that switches on this signal finds the fields already
    // filled.
    Q_EMIT currentTabChanged();
}

bool NutritionSheetModel::isManualMode() const
{
    return m_currentTab == 1;
}

QStringList NutritionSheetModel::manualFields() const
{
    return QStringList(m_fields.begin(), m_fields.end());
}

// Derived from four records and not kept as a flag, which is why setManualField and
// chooseLinkedRecipe compare it before and after a change to decide on the signal. m_typed stays
// set once a field was changed, even when the old text is typed back.
bool NutritionSheetModel::hasUnsavedWork() const
{
    return m_typed || !m_typedRows.isEmpty() || !m_chosenRecipes.isEmpty() || !m_chosenScales.isEmpty();
}

bool NutritionSheetModel::isAnswered() const
{
    return m_answered;
}

const std::optional<NutritionCalculationResult> &NutritionSheetModel::result() const
{
    return m_result;
}

const QSet<IngredientRowKey> &NutritionSheetModel::editedRows() const
{
    return m_edited;
}

NutritionReviewInput NutritionSheetModel::reviewInput() const
{
    return { m_result.value_or(NutritionCalculationResult {}), m_edited };
}

std::optional<qint64> NutritionSheetModel::servingsCount() const
{
    return m_servingsCount;
}

void NutritionSheetModel::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    recalculate();
}

void NutritionSheetModel::recalculate()
{
    // Nothing waits here: the task runs on by itself and its end calls an empty function. Failures
    // are caught inside calculate and become the error text.
    QCoro::connect(calculate(), this, [] {});
}

QString NutritionSheetModel::setManualField(int field, const QString &text)
{
    const QString kept = leadingDecimalOf(text);
    if (field < 0 || field >= manualFieldCount) {
        return kept;
    }
    const bool hadWork = hasUnsavedWork();
    // Compared after the text was cut down: with "12" in the field, typing "12a" keeps "12", which
    // neither counts as work nor signals.
    if (m_fields[field] != kept) {
        m_fields[field] = kept;
        m_typed = true;
        Q_EMIT manualFieldsChanged();
    }
    if (hadWork != hasUnsavedWork()) {
        Q_EMIT unsavedWorkChanged();
    }
    return kept;
}

void NutritionSheetModel::copyFromAutoCalculate()
{
    if (m_result) {
        fillManualFields(m_result->perServing, false);
    }
}

void NutritionSheetModel::save()
{
    if (m_answered) {
        return;
    }
    if (isManualMode()) {
        // When manualRecord refuses the fields, the sheet stays open and unanswered, so the user
        // can go on typing.
        if (std::optional<NutritionData> record = manualRecord()) {
            finish(std::move(record));
        }
        return;
    }
    if (!m_result) {
        return;
    }
    // The total is stored and not the per-serving values, so the servings count goes with it; a
    // servings text without a number counts as 1.
    NutritionData::Descriptive servings;
    servings.calculatedServings = m_servingsCount.value_or(1);
    finish(m_result->total.copyWith(servings));
}

void NutritionSheetModel::close()
{
    // finish ignores a second answer, so closing after a save leaves the saved record in place.
    finish(std::nullopt);
}

void NutritionSheetModel::openRow(int row)
{
    QCoro::connect(editRow(row), this, [] {});
}

QFuture<std::optional<NutritionData>> NutritionSheetModel::answer()
{
    return m_answer.future();
}

QCoro::Task<> NutritionSheetModel::calculate()
{
    if (m_answered) {
        co_return;
    }
    // If calculation 1 still runs when calculation 2 starts, m_generation becomes 2; 1 then fails
    // the comparison at its end and leaves the result, the error and the loading state to 2.
    const quint64 generation = ++m_generation;
    setLoading(true);
    setErrorText({});
    QPointer<NutritionSheetModel> guard(this);
    // Taken now: a correction made while this one runs belongs to the next calculation.
    const NutritionOverrides overrides = m_overrides;
    std::exception_ptr failure;
    try {
        LinkedRecipes linked;
        if (m_request.recipeId) {
            linked = co_await linkedRecipes();
            if (!guard) {
                co_return;
            }
        }
        NutritionCalculationResult result = co_await m_backend.calculate(m_request.rows, std::move(linked), m_request.servings, overrides);
        if (!guard || generation != m_generation) {
            co_return;
        }
        // Stored before any signal goes out, so a listener woken by loadingChanged already reads
        // the new result.
        m_result = std::move(result);
        setLoading(false);
        Q_EMIT resultChanged();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is handled outside the catch block after the same test as a success, so an
    // outdated calculation cannot put its error over a newer one.
    if (!guard || generation != m_generation) {
        co_return;
    }
    setErrorText(exceptionText(failure));
    setLoading(false);
}

// Builds the calculator's link input: each row with candidates gets one recipe, its nutrition for
// one serving, its servings and its scale. On the way it refreshes m_links and m_linkScales, which
// chooseLinkedRecipe reads to fill the picker.
QCoro::Task<LinkedRecipes> NutritionSheetModel::linkedRecipes()
{
    QPointer<NutritionSheetModel> guard(this);
    // The id is dereferenced without a test, as calculate calls this only when the request has
    // one.
    const IngredientLinksMap map = co_await m_backend.ingredientLinks(*m_request.recipeId);
    if (!guard) {
        co_return {};
    }
    QHash<IngredientRowKey, QList<RecipeLinkInfo>> links;
    LinkedRecipes linked;
    for (qsizetype position = 0; position < m_request.rows.size(); ++position) {
        const Ingredient &row = m_request.rows[position];
        // Links are looked up by the row's id, so a row without an id is treated as having none
        // and is left out of the map.
        const QList<RecipeLinkInfo> candidates = row.id().isEmpty() ? QList<RecipeLinkInfo>() : map.value(row.id());
        if (candidates.isEmpty()) {
            continue;
        }
        const IngredientRowKey key = IngredientRowKey::of(row, position);
        links.insert(key, candidates);
        // The first candidate stands unless the user's choice is found among them, so a chosen
        // recipe that is no longer linked falls back to the first.
        const RecipeLinkInfo *chosen = &candidates.first();
        if (const auto id = m_chosenRecipes.constFind(key); id != m_chosenRecipes.cend()) {
            for (const RecipeLinkInfo &candidate : candidates) {
                if (candidate.recipe.id() == *id) {
                    chosen = &candidate;
                    break;
                }
            }
        }
        const qint64 servings = servingsCountOf(chosen->recipe.servings()).value_or(1);
        std::optional<NutritionData> nutrition;
        if (const std::optional<QString> &json = chosen->recipe.nutritionJson()) {
            nutrition = readNutritionJson(*json).value;
        }
        if (nutrition) {
            // One serving of the sub-recipe: the calculator counts it times the servings and the scale.
            nutrition = nutrition->perServingOf(servings);
        }
        // Keeps the link's own scale apart from the user's: with 0.5 on the link and 2 chosen, 0.5
        // is kept here and 2 goes to the calculator.
        m_linkScales.insert(key, chosen->scale);
        // A sub-recipe without nutrition is still passed on, with that part empty.
        linked.insert(key,
            LinkedRecipeNutrition { chosen->recipe.id(), chosen->recipe.title(), std::move(nutrition), servings, m_chosenScales.value(key, chosen->scale) });
    }
    m_links = std::move(links);
    co_return linked;
}

QCoro::Task<> NutritionSheetModel::editRow(int row)
{
    // The same position indexes the result and the request, so it must lie within both.
    if (m_answered || !m_result || row < 0 || row >= m_result->ingredients.size() || row >= m_request.rows.size()) {
        co_return;
    }
    const IngredientNutritionResult &shown = m_result->ingredients[row];
    if (shown.isLinkedRecipe) {
        co_await chooseLinkedRecipe(row);
        co_return;
    }
    // Key, name and grams are copied out before the wait, because a calculation that ends
    // meanwhile replaces m_result and would leave the reference to the shown row dangling.
    const IngredientRowKey key = keyOfRow(row);
    const QString name = m_request.rows[row].name();
    const std::optional<double> grams = shown.grams;
    QPointer<NutritionSheetModel> guard(this);
    const std::optional<IngredientEditResult> edit
        = co_await m_prompts.editIngredient(IngredientEditRequest { nutritionSearchTerm(name), shown.displayText(), shown.nutrition });
    if (!guard || !edit || m_answered) {
        co_return;
    }
    if (edit->isManual) {
        m_typedRows.insert(key);
        setEdited(key, edit->nutrition);
    } else {
        std::exception_ptr failure;
        try {
            // Saved under the name as the row has it, not under the shortened search term the
            // dialog was opened with.
            co_await m_backend.foodList().saveIngredientMapping(edit->food.fdcId, name);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard || m_answered) {
            co_return;
        }
        if (failure) {
            // The correction ends here: no override, no calculation.
            diag(u"NutritionSheet", u"the food choice for \""_s + name + u"\" was not saved: "_s + exceptionText(failure));
            Q_EMIT notice(m_catalogue.texts().nutriSheetMappingFailed());
            co_return;
        }
        // A picked food is saved for the row's name and so is not lost with the sheet.
        m_typedRows.remove(key);
        // A row weighed at 250 g counts the food for 250 g; a row without a weight counts it for
        // 100 g.
        setEdited(key, calculateNutrition(edit->food.nutrients, grams.value_or(unweighedGrams)));
    }
    co_await calculate();
}

QCoro::Task<> NutritionSheetModel::chooseLinkedRecipe(int row)
{
    // The same checks as in editRow, repeated because this task is public and can be started
    // directly.
    if (m_answered || !m_result || row < 0 || row >= m_result->ingredients.size() || row >= m_request.rows.size()) {
        co_return;
    }
    const IngredientNutritionResult &shown = m_result->ingredients[row];
    const IngredientRowKey key = keyOfRow(row);
    QPointer<NutritionSheetModel> guard(this);
    LinkedRecipePickerRequest request;
    request.ingredientName = m_request.rows[row].name();
    request.candidates = m_links.value(key);
    // Until the user has chosen, the recipe that the calculation used is the one shown as
    // selected.
    request.selectedRecipeId = m_chosenRecipes.contains(key) ? std::optional<QString>(m_chosenRecipes.value(key)) : shown.linkedRecipeId;
    // The user's scale comes first, then the link's own, then 1.0.
    request.scale = m_chosenScales.value(key, m_linkScales.value(key, 1.0));
    // The picker keeps this function and may call it late, so it captures the QPointer and not the
    // sheet itself.
    request.openRecipe = [guard](const QString &recipeId) {
        if (guard) {
            QCoro::connect(guard->openLinkedRecipe(recipeId), guard.data(), [] {});
        }
    };
    const std::optional<LinkedRecipeChoice> choice = co_await m_prompts.chooseLinkedRecipe(std::move(request));
    if (!guard || !choice || m_answered) {
        co_return;
    }
    const bool hadWork = hasUnsavedWork();
    // An answer without a recipe id changes the scale alone; an earlier choice of recipe stays.
    if (choice->recipeId) {
        m_chosenRecipes.insert(key, *choice->recipeId);
    }
    m_chosenScales.insert(key, choice->scale);
    if (hadWork != hasUnsavedWork()) {
        Q_EMIT unsavedWorkChanged();
    }
    co_await calculate();
}

// The id is taken by value, so the coroutine keeps its own copy through the wait for the user's
// confirmation.
QCoro::Task<> NutritionSheetModel::openLinkedRecipe(QString recipeId)
{
    if (m_answered) {
        co_return;
    }
    if (hasUnsavedWork()) {
        QPointer<NutritionSheetModel> guard(this);
        // Nothing has been given up at this point: a refusal leaves the picker and the sheet as
        // they were.
        const bool discard = co_await m_prompts.confirmDiscard();
        if (!guard || !discard || m_answered) {
            co_return;
        }
    }
    // The picker is cancelled before the sheet answers, so it does not stay open over a sheet that
    // has ended; the recipe is requested last.
    m_prompts.closeLinkedRecipePicker();
    finish(std::nullopt);
    Q_EMIT openRecipeRequested(recipeId);
}

std::optional<NutritionData> NutritionSheetModel::manualRecord()
{
    NutritionData typed;
    for (int field = 0; field < manualFieldCount; ++field) {
        typed.setValue(fieldNutrients[field], fieldValue(m_fields[field]));
    }
    // Fiber, sugar or sodium alone do not make a record. The test is for a value being there and
    // not for its size, so a typed 0 is enough.
    if (!typed.value(NutritionData::Calories) && !typed.value(NutritionData::Protein) && !typed.value(NutritionData::Carbohydrates)
        && !typed.value(NutritionData::Fat)) {
        Q_EMIT notice(m_catalogue.texts().nutritionEnterAtLeastOne());
        return std::nullopt;
    }
    // The fields are per serving, so the count goes along. Here an unknown count is passed on as
    // unknown, where save falls back to 1.
    return NutritionData::storedFromPerServing(typed, m_servingsCount);
}

// With emptyOnly, a field is written only if it is empty and the nutrient has a value, so a typed
// "12" survives. Without it every field is overwritten, even where the value is missing. m_typed
// is left alone, so filled fields are not unsaved work, and one signal covers the whole fill.
void NutritionSheetModel::fillManualFields(const NutritionData &perServing, bool emptyOnly)
{
    bool changed = false;
    for (int field = 0; field < manualFieldCount; ++field) {
        const std::optional<double> value = perServing.value(fieldNutrients[field]);
        if (emptyOnly && (!m_fields[field].isEmpty() || !value)) {
            continue;
        }
        QString text = wholeNumberText(value);
        if (text != m_fields[field]) {
            m_fields[field] = std::move(text);
            changed = true;
        }
    }
    if (changed) {
        Q_EMIT manualFieldsChanged();
    }
}

void NutritionSheetModel::setLoading(bool loading)
{
    // m_loading starts out true, so the first calculation's setLoading(true) emits nothing.
    if (loading != m_loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void NutritionSheetModel::setErrorText(const QString &text)
{
    if (text != m_errorText) {
        m_errorText = text;
        Q_EMIT errorTextChanged();
    }
}

void NutritionSheetModel::setEdited(const IngredientRowKey &key, NutritionData override)
{
    const bool hadWork = hasUnsavedWork();
    // A second correction of the same row replaces the first override. The calculation does not
    // see it until the next calculate takes its copy.
    m_overrides.insert(key, std::move(override));
    m_edited.insert(key);
    if (hadWork != hasUnsavedWork()) {
        Q_EMIT unsavedWorkChanged();
    }
}

void NutritionSheetModel::finish(std::optional<NutritionData> record)
{
    if (m_answered) {
        return;
    }
    // Set before the promise is fulfilled, so code that runs on the answer or on finished and
    // calls close or save again returns at once.
    m_answered = true;
    m_answer.addResult(std::move(record));
    m_answer.finish();
    Q_EMIT finished();
}

// Must build keys just as linkedRecipes does, from the row and its position in the request;
// otherwise choices stored here would not be found there.
IngredientRowKey NutritionSheetModel::keyOfRow(int row) const
{
    return IngredientRowKey::of(m_request.rows[row], row);
}

} // namespace bw::nutrition
