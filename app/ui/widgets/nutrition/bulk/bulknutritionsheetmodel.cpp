/*
 * Drives one sheet from loading to report through two coroutines. load() fills the recipes and
 * their survey, run() hands those recipes to the runner and stores the report, and the text
 * getters compute their strings from that state on each read, so a state change has to be followed
 * by changed(). Both coroutines can resume after the view has closed or the model has been
 * deleted, so they check a QPointer guard and m_shown before touching the state again. The model
 * deletes itself, from viewClosed() or, when a run is still pending then, from the end of run().
 */
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/utils/diagnostics.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

namespace {

BulkNutritionScope runScope(BulkNutritionSheetModel::Scope scope)
{
    return scope == BulkNutritionSheetModel::Scope::All ? BulkNutritionScope::All : BulkNutritionScope::MissingOnly;
}

// Puts the count in brackets after the title: "All" with 12 gives "All (12)".
QString optionText(const QString &title, int count)
{
    return title + u" ("_s + QString::number(count) + u')';
}

} // namespace

int BulkNutritionRecipeRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be one of its rows, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BulkNutritionRecipeRows::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case RecipeIdRole:
        return row->recipeId;
    case TitleRole:
        return row->title;
    case SubtitleRole:
        return row->subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> BulkNutritionRecipeRows::roleNames() const
{
    return { { RecipeIdRole, "recipeId" }, { TitleRole, "title" }, { SubtitleRole, "subtitle" } };
}

void BulkNutritionRecipeRows::setRows(const QList<Row> &rows)
{
    // A sub-recipe met twice is listed once per entry of the report, so the id alone may repeat.
    publishCounted(m_rows, rows, [](const Row &row) { return row.recipeId; });
}

BulkNutritionSheetModel::BulkNutritionSheetModel(BulkNutritionSheetRequest request,
    std::unique_ptr<BulkNutritionRunner> runner,
    std::function<void()> requestSync,
    const Catalogue &catalogue,
    QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_runner(std::move(runner))
    , m_requestSync(std::move(requestSync))
    , m_catalogue(catalogue)
    , m_lowMatch(new BulkNutritionRecipeRows(this))
    , m_notCalculated(new BulkNutritionRecipeRows(this))
{
    // The getters read the catalogue afresh, but the rows hold finished subtitles, so these are
    // rebuilt before the views are told to read again.
    connect(&m_catalogue, &Catalogue::languageChanged, this, [this] {
        showReport();
        Q_EMIT changed();
    });
}

BulkNutritionSheetModel::~BulkNutritionSheetModel() = default;

// The order of the tests matters: m_control stays set after the run has ended, so the failure and
// the report have to be looked at before it, or a finished run would still read as Running.
BulkNutritionSheetModel::Body BulkNutritionSheetModel::body() const
{
    if (m_error) {
        return Body::Failure;
    }
    if (m_report) {
        return Body::Result;
    }
    if (!m_control) {
        return m_survey ? Body::Choice : Body::Loading;
    }
    return Body::Running;
}

QString BulkNutritionSheetModel::subtitle() const
{
    return m_request.cookbook ? m_request.cookbook->name() : texts().bulkNutritionAllCookbooks();
}

bool BulkNutritionSheetModel::refusesDismissal() const
{
    return body() == Body::Running;
}

bool BulkNutritionSheetModel::hasRecipes() const
{
    return m_survey && m_survey->total > 0;
}

QString BulkNutritionSheetModel::missingText() const
{
    return m_survey ? texts().bulkNutritionMissing(m_survey->missing) : QString();
}

QString BulkNutritionSheetModel::existingText() const
{
    return m_survey ? texts().bulkNutritionExisting(m_survey->existing) : QString();
}

QString BulkNutritionSheetModel::enteredText() const
{
    return m_survey && m_survey->entered > 0 ? texts().bulkNutritionEntered(m_survey->entered) : QString();
}

BulkNutritionSheetModel::Scope BulkNutritionSheetModel::scope() const
{
    return m_scope;
}

void BulkNutritionSheetModel::setScope(Scope scope)
{
    if (scope == m_scope) {
        return;
    }
    m_scope = scope;
    Q_EMIT changed();
}

QString BulkNutritionSheetModel::onlyMissingOption() const
{
    return optionText(texts().bulkNutritionOnlyMissing(), countOf(Scope::MissingOnly));
}

QString BulkNutritionSheetModel::allOption() const
{
    return optionText(texts().bulkNutritionAll(), countOf(Scope::All));
}

bool BulkNutritionSheetModel::canCalculate() const
{
    // As m_control is kept after the run, this stays false from the start of the run on, also once
    // the report is shown.
    return m_recipes && !m_control && countOf(m_scope) > 0;
}

QString BulkNutritionSheetModel::progressText() const
{
    const int total = m_progress ? m_progress->total : 0;
    // done counts finished recipes, while the text names the one in progress, hence the plus one.
    // With a total of 12, done 0 gives 1 and done 11 gives 12; done 12 would give 13 and is held
    // at 12. An empty work list reads 0 of 0, and the test also keeps clamp from getting an upper
    // bound below its lower one.
    const int current = total > 0 ? std::clamp(m_progress->done + 1, 1, total) : 0;
    return texts().bulkNutritionProgress(current, total);
}

QString BulkNutritionSheetModel::progressTitle() const
{
    return m_progress ? m_progress->title.value_or(QString()) : QString();
}

double BulkNutritionSheetModel::progressFraction() const
{
    return m_progress ? m_progress->fraction() : 0;
}

bool BulkNutritionSheetModel::isProgressIndeterminate() const
{
    return !m_progress || m_progress->total == 0;
}

bool BulkNutritionSheetModel::canStop() const
{
    return m_control && !m_control->isStopped();
}

QString BulkNutritionSheetModel::resultHeading() const
{
    if (!m_report) {
        return {};
    }
    return m_report->stopped ? texts().bulkNutritionStopped() : texts().nutrientsCalculated();
}

QString BulkNutritionSheetModel::calculatedText() const
{
    return m_report ? texts().bulkNutritionCalculatedCount(int(m_report->calculated.size())) : QString();
}

QString BulkNutritionSheetModel::externalText() const
{
    return m_report && m_report->externalCount() > 0 ? texts().bulkNutritionExternalCount(m_report->externalCount()) : QString();
}

QString BulkNutritionSheetModel::skippedText() const
{
    return m_report ? texts().bulkNutritionSkippedCount(m_report->skipped()) : QString();
}

QString BulkNutritionSheetModel::lowMatchTitle() const
{
    // The count comes from the row model, not from the report, so showReport() has to fill the
    // rows before changed() makes the views read this title.
    return m_lowMatch->count() > 0 ? texts().bulkNutritionLowMatchCount(m_lowMatch->count()) : QString();
}

QString BulkNutritionSheetModel::notCalculatedTitle() const
{
    return m_notCalculated->count() > 0 ? texts().bulkNutritionNotCalculatedCount(m_notCalculated->count()) : QString();
}

BulkNutritionRecipeRows *BulkNutritionSheetModel::lowMatchRows() const
{
    return m_lowMatch;
}

BulkNutritionRecipeRows *BulkNutritionSheetModel::notCalculatedRows() const
{
    return m_notCalculated;
}

bool BulkNutritionSheetModel::canOpenRecipes() const
{
    return bool(m_request.openRecipe);
}

BulkNutritionControl *BulkNutritionSheetModel::control() const
{
    return m_control;
}

void BulkNutritionSheetModel::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    QCoro::connect(load(), this, [] {});
}

void BulkNutritionSheetModel::calculate()
{
    if (!m_recipes || m_control) {
        return;
    }
    QCoro::connect(run(), this, [] {});
}

void BulkNutritionSheetModel::stop()
{
    if (canStop()) {
        // The stop only marks the control; m_running stays true until run() resumes from the
        // runner.
        m_control->stop();
    }
}

void BulkNutritionSheetModel::openRecipe(const QString &recipeId)
{
    if (!m_request.openRecipe) {
        return;
    }
    // The action may outlive the sheet, which goes as its view closes.
    const std::function<void(const QString &)> open = m_request.openRecipe;
    Q_EMIT closeRequested();
    open(recipeId);
}

void BulkNutritionSheetModel::viewClosed()
{
    if (!m_shown) {
        return;
    }
    // From here on load() and run() publish nothing more when they resume.
    m_shown = false;
    if (m_control) {
        m_control->stop();
    }
    // While a run is pending the model has to stay, as the coroutine still uses its runner and
    // recipes; run() then does the deletion itself.
    if (!m_running) {
        deleteLater();
    }
}

QCoro::Task<> BulkNutritionSheetModel::load()
{
    QPointer<BulkNutritionSheetModel> guard(this);
    std::exception_ptr failure;
    try {
        QList<Recipe> recipes = m_request.cookbook ? co_await m_runner->recipesOfCookbook(m_request.cookbook->id()) : co_await m_runner->recipesOfLibrary();
        // The guard comes first: the sheet may have been closed and deleted during the wait, and
        // m_shown can be read only while the model exists.
        if (!guard || !m_shown) {
            co_return;
        }
        // The survey is taken before the recipes are moved away on the next line.
        m_survey = BulkNutritionSurvey::of(recipes);
        m_recipes = std::move(recipes);
        Q_EMIT changed();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    diag(u"BulkNutritionSheet", u"load: "_s + exceptionText(failure));
    if (guard && m_shown) {
        m_error = true;
        Q_EMIT changed();
    }
}

QCoro::Task<> BulkNutritionSheetModel::run()
{
    if (!m_recipes || m_control) {
        co_return;
    }
    // Set before the first co_await, so a second call during the run finds the control and
    // returns.
    m_control = new BulkNutritionControl(this);
    // A stop changes canStop, so it is passed on as changed() and the button follows at once.
    connect(m_control, &BulkNutritionControl::stoppedChanged, this, &BulkNutritionSheetModel::changed);
    // Gives the bar its total before the runner first reports: with 7 recipes missing nutrition
    // and that scope chosen, the text starts at 1 of 7.
    m_progress = BulkNutritionProgress { .done = 0, .total = m_survey ? countOf(m_scope) : 0, .title = std::nullopt };
    m_running = true;
    Q_EMIT changed();

    QPointer<BulkNutritionSheetModel> guard(this);
    // What the end of the run needs, should the sheet have gone by then.
    const std::function<void()> requestSync = m_requestSync;
    // Progress may still arrive after the view has closed; it is then dropped.
    const BulkNutritionProgressReceiver onProgress = [guard](const BulkNutritionProgress &progress) {
        if (guard && guard->m_shown) {
            guard->m_progress = progress;
            Q_EMIT guard->changed();
        }
    };
    std::optional<BulkNutritionReport> report;
    std::exception_ptr failure;
    try {
        // The scope is read here once, so a later setScope() does not alter the run under way.
        report = co_await m_runner->run(*m_recipes, m_control, m_catalogue.language(), onProgress, runScope(m_scope));
    } catch (...) {
        failure = std::current_exception();
    }
    // Members are touched only if the model is still there; the sync below uses the local copy
    // instead and needs no guard.
    if (guard) {
        m_running = false;
        if (m_control) {
            m_control->end();
        }
    }
    if (failure) {
        // The report is empty after a failure, so it may be read only in the other branch. The
        // sync is asked for before the checks on the sheet, because changed shared data needs it
        // even when nobody sees the report.
        diag(u"BulkNutritionSheet", u"run: "_s + exceptionText(failure));
    } else if (report->sharedChanged && requestSync) {
        requestSync();
    }
    if (!guard) {
        co_return;
    }
    // The counterpart of viewClosed(), which left the deletion to this point because the run was
    // pending.
    if (!m_shown) {
        deleteLater();
        co_return;
    }
    if (failure) {
        m_error = true;
    } else {
        m_report = std::move(report);
        showReport();
    }
    Q_EMIT changed();
}

const AppLocalizations &BulkNutritionSheetModel::texts() const
{
    return m_catalogue.texts();
}

int BulkNutritionSheetModel::countOf(Scope scope) const
{
    if (!m_survey) {
        return 0;
    }
    // The missing count stands for recipes without nutrition, the total for the whole survey;
    // before the survey is there both options show 0.
    return scope == Scope::All ? m_survey->total : m_survey->missing;
}

// Turns the stored report into rows in the current language. It runs when the report arrives and
// again on a language change, where it does nothing if there is no report yet.
void BulkNutritionSheetModel::showReport()
{
    if (!m_report) {
        return;
    }
    QList<BulkNutritionRecipeRows::Row> lowMatch;
    for (const BulkNutritionRecipe &recipe : m_report->lowMatch()) {
        lowMatch.append({ recipe.id, recipe.title, texts().nutritionMatchedCount(recipe.matched, recipe.total) });
    }
    QList<BulkNutritionRecipeRows::Row> notCalculated;
    // Two lists of the report share this group: recipes without ingredients come first, then the
    // failed ones, told apart by their subtitle.
    for (const BulkNutritionRecipe &recipe : std::as_const(m_report->noIngredients)) {
        notCalculated.append({ recipe.id, recipe.title, texts().bulkNutritionNoIngredients() });
    }
    for (const BulkNutritionRecipe &recipe : std::as_const(m_report->failed)) {
        notCalculated.append({ recipe.id, recipe.title, texts().bulkNutritionNoMatch() });
    }
    m_lowMatch->setRows(lowMatch);
    m_notCalculated->setRows(notCalculated);
}

} // namespace bw::nutrition

#include "moc_bulknutritionsheetmodel.cpp"
