/*
 * Lets a stored recipe be improved through text copied out and pasted back. The recipe is read
 * once from the database, copyRequest() puts a request on the clipboard, preview() parses the
 * pasted reply into an answer, and accept() writes that answer to the database. The chips, result
 * rows and comparison rows are computed afresh from the stored rows and the answer whenever they
 * are read, so answerChanged is what makes QML fetch them again. Loading and saving are coroutines
 * that check the model still exists after the wait.
 */
#include "app/ui/screens/recipe/enhance/recipeenhancemodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/services/import/assistant/aiimportservice.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "app/ui/widgets/appsnackbar.h"

#include <exception>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace enhance {

namespace {

// A member as text as the answer has it, untrimmed; empty when it is missing or not a value.
QString memberText(const Json &entry, std::string_view key)
{
    if (!entry.is_object()) {
        return {};
    }
    const auto found = entry.find(std::string(key));
    if (found == entry.end()) {
        return {};
    }
    return AiImportService::asText(*found).value_or(QString());
}

// Gives a reference into the answer, which must therefore outlive it. A missing member or one that
// is no array gives a shared empty array, so callers can loop without checking.
const Json &listOf(const Json &answer, std::string_view key)
{
    static const Json none = Json::array();
    if (!answer.is_object()) {
        return none;
    }
    const auto found = answer.find(std::string(key));
    return found != answer.end() && found->is_array() ? *found : none;
}

// "2", "cups" and "flour" become "2 cups flour"; without amount and unit only the name remains,
// with no leading space. The name itself is not trimmed.
QString ingredientText(const QString &amount, const QString &unit, const QString &name)
{
    QStringList parts;
    for (const QString &part : { amount.trimmed(), unit.trimmed() }) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    const QString measure = parts.join(u' ');
    return measure.isEmpty() ? name : measure + u' ' + name;
}

QString diffKindName(DiffKind kind)
{
    switch (kind) {
    case DiffKind::Same:
        return u"same"_s;
    case DiffKind::Add:
        return u"add"_s;
    case DiffKind::Remove:
        return u"remove"_s;
    }
    return u"same"_s;
}

QVariantList diffRows(const QList<DiffOp> &ops)
{
    QVariantList rows;
    for (const DiffOp &op : ops) {
        rows.append(QVariantMap { { u"text"_s, op.text }, { u"isHeader"_s, op.isHeader }, { u"kind"_s, diffKindName(op.kind) } });
    }
    return rows;
}

} // namespace

// Stored rows carry one exact marker, so the comparison is strict, unlike isHeaderNote(), which
// has to cope with a pasted answer.
bool isStoredHeading(const std::optional<QString> &notes)
{
    return notes && *notes == AiImportService::headingNotes;
}

bool isHeaderNote(const Json &entry)
{
    if (!entry.is_object()) {
        return false;
    }
    const auto notes = entry.find("notes");
    if (notes == entry.end() || !notes->is_string()) {
        return false;
    }
    // Spaces around the note are forgiven but case is not: " header " marks a heading, "Header"
    // does not.
    const QString trimmed = QString::fromStdString(notes->get<std::string>()).trimmed();
    return trimmed == u"header"_s || trimmed == u"__header__"_s;
}

// Has to build its texts just as answerIngredientLines() does, because lineDiff() matches only
// exactly equal texts. A heading is its name alone, whatever amount or unit the row holds.
QList<DiffLine> storedIngredientLines(const QList<Ingredient> &rows)
{
    QList<DiffLine> lines;
    for (const Ingredient &row : rows) {
        if (isStoredHeading(row.notes())) {
            lines.append({ row.name(), true });
        } else {
            lines.append({ ingredientText(row.amount().value_or(QString()), row.unit().value_or(QString()), row.name()), false });
        }
    }
    return lines;
}

QList<DiffLine> storedStepLines(const QList<Step> &rows)
{
    QList<DiffLine> lines;
    for (const Step &row : rows) {
        // Trimmed here and in answerStepLines(), so that stray spaces at the ends do not show a
        // step as removed and added again.
        lines.append({ row.instruction().trimmed(), isStoredHeading(row.notes()) });
    }
    return lines;
}

QList<DiffLine> answerIngredientLines(const Json &answer)
{
    QList<DiffLine> lines;
    for (const Json &entry : listOf(answer, "ingredients")) {
        if (isHeaderNote(entry)) {
            lines.append({ memberText(entry, "name"), true });
        } else {
            lines.append({ ingredientText(memberText(entry, "amount"), memberText(entry, "unit"), memberText(entry, "name")), false });
        }
    }
    return lines;
}

QList<DiffLine> answerStepLines(const Json &answer)
{
    QList<DiffLine> lines;
    for (const Json &entry : listOf(answer, "steps")) {
        lines.append({ memberText(entry, "instruction").trimmed(), isHeaderNote(entry) });
    }
    return lines;
}

// The totals include the headings; changeSummary() subtracts them, so they must not be left out
// here as well.
ListCounts storedCounts(const QList<Ingredient> &ingredients, const QList<Step> &steps)
{
    ListCounts counts;
    counts.ingredients = int(ingredients.size());
    counts.steps = int(steps.size());
    for (const Ingredient &row : ingredients) {
        counts.ingredientHeadings += isStoredHeading(row.notes()) ? 1 : 0;
    }
    for (const Step &row : steps) {
        counts.stepHeadings += isStoredHeading(row.notes()) ? 1 : 0;
    }
    return counts;
}

ListCounts answerCounts(const Json &answer)
{
    ListCounts counts;
    const Json &ingredients = listOf(answer, "ingredients");
    const Json &steps = listOf(answer, "steps");
    // Each entry of the array counts, even one that is not an object; isHeaderNote() takes such an
    // entry for an ordinary row.
    counts.ingredients = int(ingredients.size());
    counts.steps = int(steps.size());
    for (const Json &entry : ingredients) {
        counts.ingredientHeadings += isHeaderNote(entry) ? 1 : 0;
    }
    for (const Json &entry : steps) {
        counts.stepHeadings += isHeaderNote(entry) ? 1 : 0;
    }
    return counts;
}

} // namespace enhance

RecipeEnhanceModel::RecipeEnhanceModel(QObject *parent) : QObject(parent)
{
}

RecipeEnhanceModel::~RecipeEnhanceModel() = default;

void RecipeEnhanceModel::classBegin()
{
}

void RecipeEnhanceModel::componentComplete()
{
    m_complete = true;
    start();
}

void RecipeEnhanceModel::start()
{
    // Reached from componentComplete() and setServices(), whichever is later. The flag lets the
    // recipe be read only once, so the recipe id has to be set by then: setRecipeId() starts no
    // read.
    if (!m_complete || m_started || !m_services) {
        return;
    }
    m_started = true;
    QCoro::connect(loadNow(), this, [] {});
}

AiImportServices *RecipeEnhanceModel::services() const
{
    return m_services;
}

void RecipeEnhanceModel::setServices(AiImportServices *services)
{
    if (services == m_services) {
        return;
    }
    m_services = services;
    // Drops the link to the former catalogue, so that its language changes no longer refresh this
    // model.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, [this] {
            // The chips hold translated texts, so a change of language has to count as a change of
            // the answer too.
            Q_EMIT inputsChanged();
            Q_EMIT answerChanged();
        });
    }
    Q_EMIT inputsChanged();
    Q_EMIT answerChanged();
    start();
}

QString RecipeEnhanceModel::recipeId() const
{
    return m_recipeId;
}

void RecipeEnhanceModel::setRecipeId(const QString &id)
{
    if (id != m_recipeId) {
        // A text of its own: the read carries it to the database's thread.
        m_recipeId = QString(id.constData(), id.size());
        Q_EMIT inputsChanged();
    }
}

bool RecipeEnhanceModel::isLoading() const
{
    return m_loading;
}

bool RecipeEnhanceModel::isFound() const
{
    return m_recipe.has_value();
}

bool RecipeEnhanceModel::isSaving() const
{
    return m_saving;
}

QString RecipeEnhanceModel::pasteText() const
{
    return m_paste;
}

void RecipeEnhanceModel::setPasteText(const QString &text)
{
    if (text == m_paste) {
        return;
    }
    m_paste = text;
    // The error belonged to the former text. An answer already parsed stays until discard() or the
    // next successful preview().
    m_error.clear();
    Q_EMIT pasteChanged();
}

QString RecipeEnhanceModel::errorText() const
{
    return m_error;
}

bool RecipeEnhanceModel::isPreviewing() const
{
    return m_answer.has_value();
}

bool RecipeEnhanceModel::isComparing() const
{
    return m_comparing;
}

void RecipeEnhanceModel::setComparing(bool comparing)
{
    if (comparing != m_comparing) {
        m_comparing = comparing;
        // Shares the answer's signal, as comparing is only another way of showing the same answer.
        Q_EMIT answerChanged();
    }
}

// Needs the services to be set; it does not check, so callers have to do so first.
const AppLocalizations &RecipeEnhanceModel::texts() const
{
    return m_services->parts().catalogue.texts();
}

enhance::ChangeSummary RecipeEnhanceModel::summary() const
{
    // Without both sides nothing is flagged, not even refined formatting, which changeSummary()
    // would report for two empty sides.
    if (!m_answer || !m_recipe) {
        return {};
    }
    // An id of nothing but spaces counts as no course, and the same goes for the category.
    const bool hasCourse = !m_recipe->courseId().value_or(QString()).trimmed().isEmpty();
    const bool hasCategory = !m_recipe->categoryId().value_or(QString()).trimmed().isEmpty();
    // Stricter than memberText(): only a JSON string counts, so a number or null given as the
    // course adds no chip.
    const auto textMember = [this](std::string_view key) -> std::optional<QString> {
        const auto found = m_answer->find(std::string(key));
        if (found == m_answer->end() || !found->is_string()) {
            return std::nullopt;
        }
        return QString::fromStdString(found->get<std::string>());
    };
    return enhance::changeSummary(
        enhance::storedCounts(m_ingredients, m_steps), hasCourse, hasCategory, enhance::answerCounts(*m_answer), textMember("course"), textMember("category"));
}

QVariantList RecipeEnhanceModel::summaryChips() const
{
    QVariantList chips;
    if (!m_answer) {
        return chips;
    }
    // texts() reads through the services, so this check must come before it.
    if (!m_services) {
        return chips;
    }
    const enhance::ChangeSummary changes = summary();
    const AppLocalizations &catalogue = texts();
    const auto chip = [&chips](const QString &text, const QString &tone) { chips.append(QVariantMap { { u"text"_s, text }, { u"tone"_s, tone } }); };
    if (changes.sectionsAdded > 0) {
        chip(catalogue.enhanceSectionsAdded(changes.sectionsAdded), u"primary"_s);
    }
    if (changes.ingredientCount) {
        chip(catalogue.enhanceIngredientCount(changes.ingredientCount->first, changes.ingredientCount->second), u"warning"_s);
    }
    if (changes.stepCount) {
        chip(catalogue.enhanceStepCount(changes.stepCount->first, changes.stepCount->second), u"tertiary"_s);
    }
    if (changes.courseAdded) {
        chip(catalogue.enhanceCourseAdded(), u"plain"_s);
    }
    if (changes.categoryAdded) {
        chip(catalogue.enhanceCategoryAdded(), u"plain"_s);
    }
    if (changes.formattingRefined) {
        chip(catalogue.enhanceFormattingRefined(), u"plain"_s);
    }
    return chips;
}

bool RecipeEnhanceModel::ingredientWarning() const
{
    // Follows the same summary as the chips, so the warning and the ingredient chip appear
    // together.
    return m_answer && summary().ingredientCount.has_value();
}

QString RecipeEnhanceModel::resultTitle() const
{
    if (!m_answer) {
        return {};
    }
    const QString title = enhance::memberText(*m_answer, "title");
    // An answer without a title shows the stored one, so the result does not appear nameless.
    return title.isEmpty() && m_recipe ? m_recipe->title() : title;
}

QString RecipeEnhanceModel::resultDescription() const
{
    return m_answer ? enhance::memberText(*m_answer, "description").trimmed() : QString();
}

QVariantList RecipeEnhanceModel::resultIngredients() const
{
    QVariantList rows;
    if (!m_answer) {
        return rows;
    }
    for (const Json &entry : enhance::listOf(*m_answer, "ingredients")) {
        const bool heading = enhance::isHeaderNote(entry);
        QStringList measure;
        for (const QString &part : { enhance::memberText(entry, "amount").trimmed(), enhance::memberText(entry, "unit").trimmed() }) {
            if (!part.isEmpty()) {
                measure.append(part);
            }
        }
        // A heading row shows no amount even when the answer gives one.
        rows.append(QVariantMap {
            { u"isHeader"_s, heading }, { u"amount"_s, heading ? QString() : measure.join(u' ') }, { u"name"_s, enhance::memberText(entry, "name") } });
    }
    return rows;
}

QVariantList RecipeEnhanceModel::resultSteps() const
{
    QVariantList rows;
    if (!m_answer) {
        return rows;
    }
    // The rows heading, step, step, heading, step are numbered 0, 1, 2, 0, 1; the 0 belongs to
    // headings only. Steps before the first heading count from 1.
    int number = 0;
    for (const Json &entry : enhance::listOf(*m_answer, "steps")) {
        const bool heading = enhance::isHeaderNote(entry);
        // Each section counts its own steps.
        number = heading ? 0 : number + 1;
        rows.append(QVariantMap { { u"isHeader"_s, heading }, { u"number"_s, number }, { u"text"_s, enhance::memberText(entry, "instruction") } });
    }
    return rows;
}

QVariantList RecipeEnhanceModel::compareIngredients() const
{
    if (!m_answer) {
        return {};
    }
    // Stored lines go first and the answer second; swapping them would turn additions into
    // removals.
    return enhance::diffRows(enhance::lineDiff(enhance::storedIngredientLines(m_ingredients), enhance::answerIngredientLines(*m_answer)));
}

QVariantList RecipeEnhanceModel::compareSteps() const
{
    if (!m_answer) {
        return {};
    }
    return enhance::diffRows(enhance::lineDiff(enhance::storedStepLines(m_steps), enhance::answerStepLines(*m_answer)));
}

QCoro::Task<> RecipeEnhanceModel::loadNow()
{
    if (!m_services) {
        co_return;
    }
    QPointer<RecipeEnhanceModel> self(this);
    using Read = std::tuple<std::optional<Recipe>, QList<Ingredient>, QList<Step>>;
    // Stays empty when the read throws, whereas a recipe that does not exist gives a tuple with an
    // empty recipe. Both leave isFound() false.
    std::optional<Read> read;
    try {
        // The id is copied into the lambda, since the work runs on the database's thread and must
        // not read the model's members there.
        QCoro::Task<Read> reading = m_services->parts().database.run([id = m_recipeId](Executor &executor) {
            RecipeDao dao(executor);
            std::optional<Recipe> recipe = dao.getRecipeById(id);
            if (!recipe) {
                return Read { std::nullopt, {}, {} };
            }
            QList<Ingredient> ingredients = dao.getIngredientsForRecipe(id);
            QList<Step> steps = dao.getStepsForRecipe(id);
            return Read { std::move(recipe), std::move(ingredients), std::move(steps) };
        });
        read = co_await std::move(reading);
    } catch (...) {
        read.reset();
    }
    // Comes before any member is touched, as the page may have closed during the read.
    if (!self) {
        co_return;
    }
    if (read) {
        std::tie(m_recipe, m_ingredients, m_steps) = std::move(*read);
    }
    // Cleared after a failed read as well, so the page stops waiting and can show that nothing was
    // found.
    m_loading = false;
    Q_EMIT stateChanged();
}

void RecipeEnhanceModel::copyRequest()
{
    if (!m_recipe || !m_services) {
        return;
    }
    m_services->parts().clipboard.setText(AiImportService::buildEnhanceBlob(*m_recipe, m_ingredients, m_steps));
    // The snackbar may be absent; the text is on the clipboard all the same.
    if (m_services->parts().snackbar) {
        m_services->parts().snackbar->success(texts().enhanceCopied());
    }
}

bool RecipeEnhanceModel::preview()
{
    const QString text = m_paste.trimmed();
    // A blank paste is refused without an error text, as nothing has been tried yet.
    if (text.isEmpty()) {
        return false;
    }
    try {
        // The parser throws on text it cannot use, and then the assignment does not happen: an
        // earlier answer survives a failed preview, and only the error changes.
        m_answer = AiImportService::parseSingleEnhancedRecipe(text);
        m_error.clear();
        Q_EMIT pasteChanged();
        Q_EMIT answerChanged();
        return true;
    } catch (const fileimport::FormatError &error) {
        m_error = error.message();
    } catch (const std::exception &error) {
        m_error = QString::fromUtf8(error.what());
    }
    Q_EMIT pasteChanged();
    return false;
}

void RecipeEnhanceModel::discard()
{
    // The pasted text is kept, so the same reply can be previewed again.
    if (m_answer) {
        m_answer.reset();
        Q_EMIT answerChanged();
    }
}

void RecipeEnhanceModel::accept()
{
    if (m_answer && !m_saving) {
        QCoro::connect(acceptNow(), this, [] {});
    }
}

QCoro::Task<> RecipeEnhanceModel::acceptNow()
{
    if (!m_answer || !m_services || m_saving) {
        co_return;
    }
    QPointer<RecipeEnhanceModel> self(this);
    QPointer<AiImportServices> services = m_services;
    // Set before the wait, so a second accept() during the write finds it and does nothing.
    m_saving = true;
    Q_EMIT stateChanged();
    // Carries the outcome out of the handlers; an empty text stands for success.
    QString failure;
    try {
        QCoro::Task<void> applying = AiImportService::applyEnhancement(m_services->parts().database, *m_answer, m_recipeId);
        co_await std::move(applying);
    } catch (const RecipeNotFoundError &) {
        // The recipe left the library meanwhile: nothing was rewritten, so nothing may say so.
        failure = u"Recipe not found"_s;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = u"unknown error"_s;
    }
    // With the model or the services gone there is no one left to tell; the write itself has ended
    // by now.
    if (!self || !services) {
        co_return;
    }
    AppSnackbar *snackbar = services->parts().snackbar;
    if (failure.isEmpty()) {
        if (snackbar) {
            snackbar->success(texts().enhanceRecipeUpdated());
        }
        // The saving flag stays: the page is closing.
        Q_EMIT closeRequested(true);
        co_return;
    }
    // The answer is still held, so once the flag is down the user can accept it again.
    m_saving = false;
    Q_EMIT stateChanged();
    if (snackbar) {
        snackbar->error(texts().enhanceUpdateFailed(failure));
    }
}

} // namespace bw

#include "moc_recipeenhancemodel.cpp"
