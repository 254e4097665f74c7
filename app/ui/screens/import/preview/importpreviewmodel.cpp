/*
 * Turns a batch of parsed recipes into selectable cards, compares them with the stored library and
 * saves the chosen ones. The constructor filters the batch, then open() starts two independent
 * coroutines whose results reach the view through the card list. User actions edit the same cards,
 * and whether an import may start follows from the selection, m_checking and m_saving.
 * importSelected copies the chosen recipes into saveAll, a static coroutine that reaches the page
 * only through a QPointer. The two share a Run, which settles who deletes the temporary folder.
 */
#include "app/ui/screens/import/preview/importpreviewmodel.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/http/addressguard.h"
#include "app/services/http/httpclient.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/platformbrand/platformbrand.h"
#include "app/utils/diagnostics.h"

#include <QDir>
#include <QHash>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A stop request or a closed page is noticed once per group, so up to this many recipes are still
// handled after either.
constexpr qsizetype groupSize = 5;
// Limits on lines, not items: headings use up places too.
constexpr qsizetype shownIngredients = 10;
constexpr qsizetype shownSteps = 5;
constexpr qsizetype shownTags = 5;

// Absent text and text of nothing but whitespace both count as blank.
bool notBlank(const std::optional<QString> &text)
{
    return text && !fileimport::trimmedView(*text).isEmpty();
}

// One usable source out of the three is enough. saveAll asks this twice: to decide whether to
// store a photo, and later to tell a lost photo from one that was never given.
bool hasImage(const ImportedRecipe &recipe)
{
    return notBlank(recipe.imagePath()) || notBlank(recipe.imageData()) || notBlank(recipe.imageUrl());
}

// Counts the pictures that came with the steps, so that saveAll can subtract those that were
// stored. A recipe without structured rows has none.
int stepImagesGiven(const ImportedRecipe &recipe)
{
    if (!recipe.stepRows()) {
        return 0;
    }
    return int(std::count_if(recipe.stepRows()->cbegin(), recipe.stepRows()->cend(), [](const ImportedStep &step) { return notBlank(step.imageBase64); }));
}

// What the duplicate check reads, copied for the thread pool.
struct DuplicateSearch
{
    QList<LibraryRecipeTitle> library;
    // Keyed by recipe id, and filled only for recipes that are also in library.
    QHash<QString, QStringList> ingredientNames;
    // In card order, because the statuses are matched back to the cards by position.
    QList<DuplicateCandidate> imported;
};

QList<DuplicateStatus> findDuplicates(const DuplicateSearch &search)
{
    return ImportDuplicateChecker::check(search.library, search.ingredientNames, search.imported);
}

} // namespace

// What a save run shares with the page that started it, which may go first.
struct ImportPreviewModel::Run
{
    // Set as the last act of saveAll. Until then the page's destructor must leave the folder to
    // the run.
    bool finished = false;
    // Set when the page went while the run was still storing photos.
    std::optional<QString> folderToDelete;
};

ImportPreviewCards::ImportPreviewCards(QObject *parent) : QAbstractListModel(parent)
{
}

int ImportPreviewCards::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a card, has no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QHash<int, QByteArray> ImportPreviewCards::roleNames() const
{
    return {
        { TitleRole, "title" },
        { SelectedRole, "selected" },
        { ExpandedRole, "expanded" },
        { DuplicateRole, "duplicateStatus" },
        { IngredientCountRole, "ingredientCount" },
        { StepCountRole, "stepCount" },
        { AppNameRole, "appName" },
        { TimeLabelRole, "timeLabel" },
        { NeedsReviewRole, "needsReview" },
        { DescriptionRole, "description" },
        { IngredientLinesRole, "ingredientLines" },
        { MoreIngredientsRole, "moreIngredients" },
        { StepLinesRole, "stepLines" },
        { MoreStepsRole, "moreSteps" },
        { CourseRole, "course" },
        { CategoriesRole, "categories" },
        { TagsRole, "tags" },
        { SourceUrlRole, "sourceUrl" },
    };
}

QVariant ImportPreviewCards::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size()) {
        return {};
    }
    const Card &card = m_cards[index.row()];
    const ImportedRecipe &recipe = card.recipe;
    switch (Role(role)) {
    case TitleRole:
        return recipe.title();
    case SelectedRole:
        return card.selected;
    case ExpandedRole:
        return card.expanded;
    case DuplicateRole:
        // The status stays in the card either way; the flag only masks it for the view.
        return int(m_showDuplicates ? card.duplicate : DuplicateStatus::None);
    case IngredientCountRole:
        return importpreview::itemCount(importpreview::ingredientLines(recipe));
    case StepCountRole:
        return importpreview::itemCount(importpreview::stepLines(recipe));
    case AppNameRole:
        return recipe.sourceApp() ? importpreview::appDisplayName(*recipe.sourceApp()) : QString();
    case TimeLabelRole:
        // With neither time given the value is an invalid QVariant rather than an empty string. A
        // time that is present but zero still goes through formatTime.
        return recipe.prepTimeMinutes() || recipe.cookTimeMinutes() ? importpreview::formatTime(recipe.prepTimeMinutes(), recipe.cookTimeMinutes())
                                                                    : QVariant();
    case NeedsReviewRole:
        return importpreview::needsReview(recipe);
    case DescriptionRole:
        return recipe.description().value_or(QString());
    case IngredientLinesRole: {
        QVariantList lines;
        for (const importpreview::PreviewLine &line : importpreview::ingredientLines(recipe).mid(0, shownIngredients)) {
            lines.append(QVariantMap { { u"heading"_s, line.heading }, { u"text"_s, line.text } });
        }
        return lines;
    }
    case MoreIngredientsRole:
        // Counts what the cut above left out: 13 lines give 3, while 8 lines give -2, which is
        // raised to 0. The signed type keeps that subtraction from wrapping.
        return int(std::max<qsizetype>(0, importpreview::ingredientLines(recipe).size() - shownIngredients));
    case StepLinesRole: {
        QVariantList lines;
        int number = 0;
        for (const importpreview::PreviewLine &line : importpreview::stepLines(recipe).mid(0, shownSteps)) {
            // A heading gets 0 and does not advance the counter, so heading, step, heading, step
            // is numbered 0, 1, 0, 2.
            lines.append(QVariantMap { { u"heading"_s, line.heading }, { u"text"_s, line.text }, { u"number"_s, line.heading ? 0 : ++number } });
        }
        return lines;
    }
    case MoreStepsRole:
        return int(std::max<qsizetype>(0, importpreview::stepLines(recipe).size() - shownSteps));
    case CourseRole: {
        // m_courseName is set together with the library. Calling it before then would throw, since
        // an empty std::function cannot be called.
        if (!m_library) {
            return QString();
        }
        const std::optional<QString> course = m_library->courseIdFor(recipe, m_cookbookId);
        return course ? m_courseName(*course) : QString();
    }
    case CategoriesRole: {
        QStringList names;
        if (m_library) {
            if (const std::optional<QString> ids = m_library->categoryIdFor(recipe, m_cookbookId)) {
                // The ids come as one comma-separated string, and each is turned into a name
                // separately.
                for (const QString &id : ids->split(u',')) {
                    names.append(m_categoryName(id));
                }
            }
        }
        return names;
    }
    case TagsRole: {
        QStringList names;
        if (m_library) {
            for (const ImportTag &tag : m_library->tagsFor(recipe, m_cookbookId).mid(0, shownTags)) {
                names.append(tag.name);
            }
        }
        return names;
    }
    case SourceUrlRole:
        return recipe.sourceUrl().value_or(QString());
    }
    return {};
}

void ImportPreviewCards::setCards(QList<Card> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

// A row outside the list is ignored and change is not called. The change runs before the signal,
// so a view that reads back at once sees the new values. No roles are named, which tells views
// that the whole row may differ; a new title, for instance, may affect more than TitleRole.
void ImportPreviewCards::update(int row, const std::function<void(Card &)> &change)
{
    if (row < 0 || row >= m_cards.size()) {
        return;
    }
    change(m_cards[row]);
    Q_EMIT dataChanged(index(row), index(row));
}

void ImportPreviewCards::setShowDuplicates(bool show)
{
    m_showDuplicates = show;
    announceAll();
}

// All four values are replaced before the announcement, because data() uses them together.
void ImportPreviewCards::setLibrary(std::shared_ptr<const ImportLibrary> library,
    QString cookbookId,
    std::function<QString(const QString &)> courseName,
    std::function<QString(const QString &)> categoryName)
{
    m_library = std::move(library);
    m_cookbookId = std::move(cookbookId);
    m_courseName = std::move(courseName);
    m_categoryName = std::move(categoryName);
    announceAll();
}

void ImportPreviewCards::announceAll()
{
    // With no cards, index(0) would be invalid and the last row would be -1, so nothing is
    // announced.
    if (!m_cards.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_cards.size()) - 1));
    }
}

ImportPreviewModel::ImportPreviewModel(Services services, Options options, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_options(std::move(options))
{
    connect(&m_services.catalogue, &Catalogue::languageChanged, this, &ImportPreviewModel::textsChanged);
    QList<ImportPreviewCards::Card> cards;
    // std::as_const keeps the loop from detaching the list, which would copy the recipes if the
    // list is shared.
    for (const ImportedRecipe &recipe : std::as_const(m_options.recipes)) {
        if (importpreview::hasRecipeContent(recipe)) {
            cards.append({ recipe });
        }
    }
    // Must come before the move below, which empties cards. A batch of 8 with 6 listed gives 2.
    m_emptyCount = int(m_options.recipes.size() - cards.size());
    m_cards.setCards(std::move(cards));
    if (m_options.sourceUrl) {
        const std::optional<RecipePlatform> detected = detectPlatform(*m_options.sourceUrl);
        m_platform = detected ? int(*detected) : -1;
    }
    // m_checking starts out true, so this stores false and the first real change is announced.
    m_lastCanImport = canImport();
}

QString ImportPreviewModel::unreadableText() const
{
    const QStringList &names = m_options.unreadableEntries;
    if (names.isEmpty()) {
        return QString();
    }
    // A long list of names would push the cards off the screen; five say enough.
    constexpr qsizetype shown = 5;
    // The list is cut but the count is not: for seven names the text gets the number 7, five names
    // and the ellipsis.
    QString list = QStringList(names.mid(0, shown)).join(u", "_s);
    if (names.size() > shown) {
        list += u", …"_s;
    }
    return texts().importEntriesUnreadable(int(names.size()), list);
}

QString ImportPreviewModel::recipeCapText() const
{
    return m_options.recipesReadOfMore > 0 ? texts().importFileOverRecipeCap(m_options.recipesReadOfMore) : QString();
}

const AppLocalizations &ImportPreviewModel::texts() const
{
    return m_services.catalogue.texts();
}

// A run that has not finished may still need the photos in the folder, so the folder is handed to
// it and saveAll deletes it at its end. With no run, or a finished one, it is deleted here.
ImportPreviewModel::~ImportPreviewModel()
{
    if (!m_options.temporaryFolder) {
        return;
    }
    if (m_run && !m_run->finished) {
        m_run->folderToDelete = m_options.temporaryFolder;
    } else {
        deleteTemporaryFolder(*m_options.temporaryFolder);
    }
}

// Neither coroutine is waited for. Each catches its own failures, so a library that cannot be
// loaded does not hold up the duplicate check.
void ImportPreviewModel::open()
{
    checkForDuplicates();
    loadLibrary();
}

void ImportPreviewModel::deleteTemporaryFolder(const QString &folder)
{
    // An empty path makes QDir mean the current directory, which would then be deleted with its
    // contents.
    if (!folder.isEmpty()) {
        QDir(folder).removeRecursively();
    }
}

int ImportPreviewModel::selectedCount() const
{
    const QList<ImportPreviewCards::Card> &cards = m_cards.cards();
    return int(std::count_if(cards.cbegin(), cards.cend(), [](const ImportPreviewCards::Card &card) { return card.selected; }));
}

bool ImportPreviewModel::allSelected() const
{
    // Also true for an empty list, where both numbers are 0.
    return selectedCount() == count();
}

int ImportPreviewModel::duplicateCount() const
{
    if (!m_resultDelivered) {
        return 0;
    }
    const QList<ImportPreviewCards::Card> &cards = m_cards.cards();
    return int(std::count_if(cards.cbegin(), cards.cend(), [](const ImportPreviewCards::Card &card) { return card.duplicate != DuplicateStatus::None; }));
}

bool ImportPreviewModel::canImport() const
{
    return selectedCount() > 0 && !m_checking && !m_saving;
}

QList<DuplicateStatus> ImportPreviewModel::duplicateStatuses() const
{
    QList<DuplicateStatus> statuses;
    for (const ImportPreviewCards::Card &card : m_cards.cards()) {
        statuses.append(card.duplicate);
    }
    return statuses;
}

// Call this after any change to the selection, m_checking or m_saving, since canImport is computed
// from them and has no setter of its own. The signal goes out only when the answer flips.
void ImportPreviewModel::announceCanImport()
{
    const bool now = canImport();
    if (now != m_lastCanImport) {
        m_lastCanImport = now;
        Q_EMIT canImportChanged();
    }
}

void ImportPreviewModel::toggleAll(bool selected)
{
    // A choice made by hand replaces the automatic one, so a later check must not select these
    // rows again.
    m_autoDeselected.clear();
    for (int row = 0; row < count(); ++row) {
        if (m_cards.cards()[row].selected != selected) {
            m_cards.update(row, [selected](ImportPreviewCards::Card &card) { card.selected = selected; });
        }
    }
    Q_EMIT selectionChanged();
    announceCanImport();
}

void ImportPreviewModel::selectNonDuplicates()
{
    m_autoDeselected.clear();
    for (int row = 0; row < count(); ++row) {
        // Stricter than the automatic deselection: any status other than None is left out, not
        // just ExactExisting.
        const bool wanted = m_cards.cards()[row].duplicate == DuplicateStatus::None;
        if (m_cards.cards()[row].selected != wanted) {
            m_cards.update(row, [wanted](ImportPreviewCards::Card &card) { card.selected = wanted; });
        }
    }
    Q_EMIT selectionChanged();
    announceCanImport();
}

void ImportPreviewModel::setSelected(int row, bool selected)
{
    // Forgetting the row here makes the user's choice stick: applyDuplicates reselects only rows
    // still in this set.
    m_autoDeselected.remove(row);
    m_cards.update(row, [selected](ImportPreviewCards::Card &card) { card.selected = selected; });
    Q_EMIT selectionChanged();
    announceCanImport();
}

void ImportPreviewModel::toggleExpanded(int row)
{
    m_cards.update(row, [](ImportPreviewCards::Card &card) { card.expanded = !card.expanded; });
}

void ImportPreviewModel::rename(int row, const QString &title)
{
    const QString trimmed = fileimport::trimmed(title);
    if (trimmed.isEmpty() || row < 0 || row >= count()) {
        return;
    }
    m_cards.update(row, [&trimmed](ImportPreviewCards::Card &card) { card.recipe.setTitle(trimmed); });
    // Must follow the update, because the check copies the titles as soon as it starts.
    checkForDuplicates();
}

QCoro::Task<> ImportPreviewModel::loadLibrary()
{
    // The page may be deleted during the wait below. Members may be used after it only once this
    // pointer has been tested.
    const QPointer<ImportPreviewModel> self(this);
    AppDatabase &database = m_services.database;
    try {
        QCoro::Task<ImportLibrary> load = ImportLibrary::load(database);
        ImportLibrary library = co_await std::move(load);
        if (!self) {
            co_return;
        }
        auto shared = std::make_shared<const ImportLibrary>(std::move(library));
        // The names are looked up in the language shown at each read; the catalogue outlives the page.
        const Catalogue *catalogue = &m_services.catalogue;
        // Both lambdas hold the shared library, so it lives as long as they do. A custom name
        // wins, and the translated one is used when the library has none for the id.
        m_cards.setLibrary(
            shared,
            m_options.cookbookId,
            [shared, catalogue](
                const QString &id) { return shared->customCourseName(id).value_or(TaxonomyTranslator(catalogue->texts()).translateCourse(id)); },
            [shared, catalogue](
                const QString &id) { return shared->customCategoryName(id).value_or(TaxonomyTranslator(catalogue->texts()).translateCategory(id)); });
    } catch (...) {
        // The failure is only logged: the cards then go without their chips and importing stays
        // possible.
        diag(u"Import", u"Could not load the library: "_s + importpreview::describeError(std::current_exception()));
    }
}

QCoro::Task<> ImportPreviewModel::checkForDuplicates()
{
    // Marks this run as the newest. If a rename starts run 2 while run 1 is waiting, run 1 later
    // finds 1 != 2 and drops its result, which was computed with the old title.
    const int runNumber = ++m_checkRun;
    // Already true on the first run and when runs overlap, so the signals are sent only when
    // checking really begins. The newest run alone clears it, in applyDuplicates.
    if (!m_checking) {
        m_checking = true;
        Q_EMIT duplicatesChanged();
        announceCanImport();
    }
    const QPointer<ImportPreviewModel> self(this);
    AppDatabase &database = m_services.database;
    DuplicateSearch search;
    for (const ImportPreviewCards::Card &card : m_cards.cards()) {
        search.imported.append({ card.recipe.title(), card.recipe.ingredients() });
    }
    const qsizetype importedCount = search.imported.size();
    // Stands in when the check fails or returns a list of another length, which could not be
    // matched to the rows.
    QList<DuplicateStatus> statuses(importedCount, DuplicateStatus::None);
    bool failed = false;
    try {
        // The job works on its own copy of the imported recipes and does not touch the page, which
        // may be gone by the time it runs.
        QCoro::Task<DuplicateSearch> read = database.run([imported = search.imported](Executor &executor) {
            RecipeDao recipes(executor);
            DuplicateSearch copy { {}, {}, imported };
            // Filled from the titles first, so that the next loop can drop ingredient names of
            // recipes that are not live.
            QSet<QString> live;
            for (const RecipeTitle &recipe : recipes.getLiveRecipeTitles()) {
                copy.library.append({ recipe.id, recipe.title });
                live.insert(recipe.id);
            }
            for (const IngredientName &row : recipes.getAllIngredientNames()) {
                if (!row.recipeId.isEmpty() && !row.name.isEmpty() && live.contains(row.recipeId)) {
                    copy.ingredientNames[row.recipeId].append(row.name);
                }
            }
            return copy;
        });
        DuplicateSearch filled = co_await std::move(read);
        // The comparison gets only copied data, so it can run on the thread pool without sharing
        // state with the page.
        QFuture<QList<DuplicateStatus>> checked = QtConcurrent::run(findDuplicates, std::move(filled));
        QList<DuplicateStatus> found = co_await checked;
        if (found.size() == importedCount) {
            statuses = std::move(found);
        }
    } catch (...) {
        // A failed check still delivers its result below; otherwise m_checking would stay true and
        // block the import for good.
        failed = true;
        diag(u"Import", u"Duplicate check failed: "_s + importpreview::describeError(std::current_exception()));
    }
    // self comes first because m_checkRun is itself a member of the page.
    if (!self || runNumber != m_checkRun) {
        co_return;
    }
    applyDuplicates(statuses, failed);
}

// Only the first result deselects exact duplicates, and it remembers those rows. If such a row is
// renamed and no longer matches exactly, it leaves the set and is selected again. A row that
// becomes an exact match in a later check gets the status but keeps its selection.
void ImportPreviewModel::applyDuplicates(const QList<DuplicateStatus> &statuses, bool failed)
{
    // Read before the flag is set below, or no result would ever count as the first.
    const bool firstResult = !m_resultDelivered;
    m_checkFailed = failed;
    m_resultDelivered = true;
    m_checking = false;
    for (int row = 0; row < count() && row < statuses.size(); ++row) {
        const DuplicateStatus status = statuses[row];
        bool select = m_cards.cards()[row].selected;
        if (status == DuplicateStatus::ExactExisting && firstResult) {
            select = false;
            m_autoDeselected.insert(row);
        } else if (status != DuplicateStatus::ExactExisting && m_autoDeselected.remove(row)) {
            select = true;
        }
        // Both fields change in one update, so the row is announced once and never with a new
        // status beside an old selection.
        m_cards.update(row, [status, select](ImportPreviewCards::Card &card) {
            card.duplicate = status;
            card.selected = select;
        });
    }
    m_cards.setShowDuplicates(true);
    Q_EMIT duplicatesChanged();
    Q_EMIT selectionChanged();
    announceCanImport();
}

void ImportPreviewModel::setSaving(bool saving)
{
    m_saving = saving;
    // The stop flag is cleared when a run starts, not when it ends, so an old request cannot stop
    // the next run. savingChanged also covers stopRequested, so the flag changes before the
    // signal.
    if (saving) {
        m_stopRequested = false;
    }
    Q_EMIT savingChanged();
    announceCanImport();
}

void ImportPreviewModel::setProgress(double progress, QString text)
{
    m_progress = progress;
    m_progressText = std::move(text);
    Q_EMIT progressChanged();
}

void ImportPreviewModel::requestStop()
{
    // Only raises the flag; saveAll reads it before each group. Repeated requests and requests
    // without a run do nothing.
    if (m_saving && !m_stopRequested) {
        m_stopRequested = true;
        Q_EMIT savingChanged();
    }
}

void ImportPreviewModel::importSelected()
{
    if (m_saving) {
        return;
    }
    // These are copies, so a rename or a change of selection during the run does not reach it.
    QList<ImportedRecipe> selected;
    for (const ImportPreviewCards::Card &card : m_cards.cards()) {
        if (card.selected) {
            selected.append(card.recipe);
        }
    }
    if (selected.isEmpty()) {
        return;
    }
    // Comes before saveAll, which already runs up to its first wait inside the call. From here on
    // a second call returns at the top.
    setSaving(true);
    setProgress(0, {});
    m_run = std::make_shared<Run>();
    saveAll(QPointer<ImportPreviewModel>(this), m_services, m_options, std::move(selected), m_run);
}

// Static and with parameters by value: they live in the coroutine's own frame, so nothing here
// dangles when the page is deleted during a wait.
QCoro::Task<> ImportPreviewModel::saveAll(
    QPointer<ImportPreviewModel> page, Services services, Options options, QList<ImportedRecipe> selected, std::shared_ptr<Run> run)
{
    importpreview::RunResult result;
    const int total = int(selected.size());
    // One client serves all groups. The photo tasks get a raw pointer to it, so it has to stay
    // alive until they are done.
    std::unique_ptr<http::HttpClient> client
        = services.makeClient ? services.makeClient() : std::make_unique<http::HttpClient>(http::AddressGuard::production());
    const std::optional<QString> documents = services.documentsFolder;
    try {
        QCoro::Task<ImportLibrary> load = ImportLibrary::load(services.database);
        // Read afresh for the run, apart from the snapshot behind the cards. The same object goes
        // to each save and then to saveLinks.
        ImportLibrary library = co_await std::move(load);
        // Twelve recipes start groups at 0, 5 and 10, with 5, 5 and 2 recipes in them.
        for (qsizetype start = 0; start < selected.size(); start += groupSize) {
            if (!page || page->m_stopRequested) {
                result.stopped = true;
                break;
            }
            const QList<ImportedRecipe> group = selected.mid(start, groupSize);
            // The group's photos are fetched and copied at once; the recipes are then written one by one.
            std::vector<std::optional<QCoro::Task<std::optional<QString>>>> photos;
            for (const ImportedRecipe &recipe : group) {
                if (documents && hasImage(recipe)) {
                    photos.emplace_back(ImportedRecipeSaver::storeImage(recipe, client.get(), *documents, options.temporaryFolder, services.photoLimits));
                } else {
                    // The empty entry keeps positions aligned, so that photos[i], stored[i] and
                    // group[i] belong to the same recipe.
                    photos.emplace_back(std::nullopt);
                }
            }
            QList<std::optional<QString>> stored;
            for (std::optional<QCoro::Task<std::optional<QString>>> &photo : photos) {
                if (photo) {
                    std::optional<QString> path = co_await *photo;
                    stored.append(std::move(path));
                } else {
                    stored.append(std::nullopt);
                }
            }
            for (qsizetype i = 0; i < group.size(); ++i) {
                const ImportedRecipe &recipe = group[i];
                const QList<std::optional<QString>> stepPaths
                    = documents ? ImportedRecipeSaver::storeStepImages(recipe, *documents) : QList<std::optional<QString>> {};
                // Each recipe has its own try, so one that cannot be saved becomes an error line
                // and the loop goes on with the next.
                try {
                    QCoro::Task<QString> save = ImportedRecipeSaver::save(&services.database,
                        options.cookbookId,
                        stored[i],
                        recipe,
                        { .dashedHeadings = true, .library = &library, .markViewed = total == 1, .stepImagePaths = stepPaths });
                    QString id = co_await std::move(save);
                    result.lastSavedId = std::move(id);
                    ++result.savedCount;
                    // Reached only after a successful save, so the pictures of a failed recipe are
                    // not counted here. A lost main photo and two of three step pictures stored
                    // add 1 + (3 - 2) = 2. Without a documents folder nothing is stored and each
                    // picture given counts as not saved.
                    if (hasImage(recipe) && !stored[i]) {
                        ++result.imagesNotSaved;
                    }
                    const int storedSteps
                        = int(std::count_if(stepPaths.cbegin(), stepPaths.cend(), [](const std::optional<QString> &path) { return path.has_value(); }));
                    result.imagesNotSaved += stepImagesGiven(recipe) - storedSteps;
                } catch (...) {
                    // The log gets the full description, the banner's list the shortened one.
                    const QString error = importpreview::describeError(std::current_exception());
                    const QString title = fileimport::trimmed(recipe.title());
                    result.errors.append(title + u": "_s + importpreview::sanitizeError(error));
                    diag(u"Import", u"Failed to import \""_s + title + u"\": "_s + error);
                    if (documents) {
                        // The pictures were stored before the save was tried, so after a failure
                        // no saved recipe of this run uses them.
                        QList<std::optional<QString>> discard = stepPaths;
                        // A picture kept where the user had it is the user's, not the import's.
                        const std::optional<QString> own = recipe.imagePath() ? std::optional(fileimport::trimmed(*recipe.imagePath())) : std::nullopt;
                        // If the recipe names no file of its own, own is empty and differs from
                        // any stored path, so the photo is discarded.
                        if (stored[i] && stored[i] != own) {
                            discard.append(stored[i]);
                        }
                        ImportedRecipeSaver::discardImages(discard, *documents);
                    }
                }
            }
            if (page) {
                // The last group may be short, so the end is capped: with 12 recipes the steps are
                // 5, 10 and 12, not 15. Recipes that failed count as done too.
                const int done = int(std::min<qsizetype>(start + groupSize, selected.size()));
                page->setProgress(double(done) / double(total), services.catalogue.texts().importingCount(done, total));
            }
        }
        // Also reached after a stop, so the recipes saved up to then get their links. The separate
        // try keeps a failure here from looking like a failed save: it sets a flag and leaves
        // savedCount alone.
        try {
            QCoro::Task<void> link = ImportedRecipeSaver::saveLinks(services.database, library);
            co_await std::move(link);
        } catch (...) {
            result.linksNotSaved = true;
            diag(u"Import", u"Failed to link the imported recipes: "_s + importpreview::describeError(std::current_exception()));
        }
    } catch (...) {
        // Catches what ends the run early, such as a library that cannot be loaded. The steps
        // below still follow, so the user gets a result and the folder is dealt with.
        result.errors.append(importpreview::sanitizeError(importpreview::describeError(std::current_exception())));
    }
    client->close();

    const std::optional<importpreview::ResultBanner> banner = importpreview::resultBanner(result, total, bool(services.openRecipe), services.catalogue.texts());
    // Without a banner the page stays open and must become usable again. With one, m_saving stays
    // true, which keeps the import button off while the page leaves.
    if (page && !banner) {
        page->setSaving(false);
    }
    if (banner && services.snackbar) {
        using Kind = importpreview::ResultBanner::Kind;
        switch (banner->kind) {
        case Kind::Error:
            services.snackbar->error(banner->text);
            break;
        case Kind::Info:
            services.snackbar->info(banner->text);
            break;
        case Kind::Success:
            services.snackbar->success(banner->text);
            break;
        case Kind::SuccessWithAction:
            // The action may be pressed long after this coroutine has ended, so the callback holds
            // its own copies of the opener and the id.
            services.snackbar->successWithAction(
                banner->text, services.catalogue.texts().actionView(), [open = services.openRecipe, id = banner->recipeId] { open(id); });
            break;
        }
    }
    if (page && banner) {
        Q_EMIT page->leaveRequested();
    }
    // Stays after leaveRequested: if a handler deletes the page during that signal, its destructor
    // still sees an unfinished run and hands over the folder, which the check below then deletes.
    run->finished = true;
    if (run->folderToDelete) {
        deleteTemporaryFolder(*run->folderToDelete);
    }
}

} // namespace bw

#include "moc_importpreviewmodel.cpp"
