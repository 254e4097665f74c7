/*
 * Presents the list of recipes without a recognised course or category as a proxy over a
 * RecipeListScreenModel, and changes several of them together. setLibrary() builds the selection
 * state and the rows, and refilter() narrows the rows by the chosen type. Taps and long presses
 * change the selection held in m_state. A bulk action is a coroutine that collects the selected
 * ids, may ask a question that QML answers through answerPrompt() or dismissPrompt(), and then
 * writes recipe by recipe. After each wait it checks that the model still exists.
 */
#include "app/ui/screens/recipe/uncategorized/uncategorizedmodel.h"

#include "app/data/categorydata.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"
#include "app/ui/screens/recipe/browse/browseentries.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/libraryscreenstate.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"

#include <QCoro/QCoroFuture>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

UncategorizedRecipesModel::UncategorizedRecipesModel(QObject *parent) : QIdentityProxyModel(parent)
{
}

UncategorizedRecipesModel::~UncategorizedRecipesModel()
{
    // The empty answer counts as a refusal in bulk(), so an open question is not left waiting.
    m_prompt.finish({});
    // m_rows is destroyed after this body but before the base class, so the proxy lets go of it
    // first.
    setSourceModel(nullptr);
}

LibraryLists *UncategorizedRecipesModel::library() const
{
    return m_library;
}

void UncategorizedRecipesModel::setLibrary(LibraryLists *library)
{
    // The first library stays: null or any later one is ignored, because the state and the rows
    // are built on it.
    if (m_library || !library) {
        return;
    }
    m_library = library;
    CookbookSelection *selection = library->selection();
    // Takes the cookbook id as it is now, while m_rows below is given the selection itself. It has
    // to exist before m_state, which is constructed with it.
    m_opened = std::make_unique<SelectedCookbook>(selection ? std::optional(selection->selectedId()) : std::nullopt);
    m_state = std::make_unique<UncategorizedRecipesState>(library->databases(), *m_opened);
    connect(m_state.get(), &UncategorizedRecipesState::loaded, this, &UncategorizedRecipesModel::refilter);
    connect(m_state.get(), &UncategorizedRecipesState::selectionChanged, this, &UncategorizedRecipesModel::selectionChanged);
    // Started after the connections, so that its loaded signal cannot be missed. If that came at
    // once, refilter() would return for lack of rows; the call below makes up for it.
    m_state->start();
    // The list follows the selected cookbook; the custom ids stay those read when the screen opened.
    m_rows = std::make_unique<RecipeListScreenModel>(library->databases(), selection);
    connect(m_rows.get(), &RecipeListScreenModel::statusChanged, this, &UncategorizedRecipesModel::listChanged);
    connect(m_rows.get(), &RecipeListScreenModel::countChanged, this, &UncategorizedRecipesModel::listChanged);
    refilter();
    // The scope is already set here, so the proxy never exposes the rows unfiltered.
    setSourceModel(m_rows.get());
    Q_EMIT inputsChanged();
}

QString UncategorizedRecipesModel::type() const
{
    return m_type;
}

void UncategorizedRecipesModel::setType(const QString &type)
{
    if (type != m_type) {
        m_type = type;
        Q_EMIT inputsChanged();
        refilter();
    }
}

Catalogue *UncategorizedRecipesModel::catalogue() const
{
    return m_catalogue;
}

void UncategorizedRecipesModel::setCatalogue(Catalogue *catalogue)
{
    followCatalogue(m_catalogue, catalogue, this, &UncategorizedRecipesModel::retext);
}

void UncategorizedRecipesModel::retext()
{
    Q_EMIT inputsChanged();
}

bool UncategorizedRecipesModel::isShown() const
{
    return m_shown;
}

void UncategorizedRecipesModel::setShown(bool shown)
{
    if (shown != m_shown) {
        m_shown = shown;
        Q_EMIT inputsChanged();
    }
}

bool UncategorizedRecipesModel::courseMode() const
{
    // Any type other than "course", the empty one included, means categories.
    return m_type == u"course"_s;
}

bool UncategorizedRecipesModel::isLoading() const
{
    // Having no library yet counts as loading, so the empty proxy is not taken for an empty
    // result.
    return !m_rows || m_rows->isLoading();
}

bool UncategorizedRecipesModel::isSelecting() const
{
    return m_state && m_state->selectionMode();
}

QStringList UncategorizedRecipesModel::selectedIds() const
{
    if (!m_state) {
        return {};
    }
    QStringList selected(m_state->selectedIds().cbegin(), m_state->selectedIds().cend());
    // Sorted by id, which is not the order shown; bulk() gets that order from allIds().
    selected.sort();
    return selected;
}

int UncategorizedRecipesModel::selectedCount() const
{
    return m_state ? m_state->selectedCount() : 0;
}

// Runs when the type changes, when the state has loaded and at the end of setLibrary(). Until both
// the state and the rows exist it does nothing, so the type may be set before the library.
void UncategorizedRecipesModel::refilter()
{
    if (!m_state || !m_rows) {
        return;
    }
    RecipeListScreenModel::Scope scope;
    scope.unrecognised = uncategorizedTaxonomy(courseMode(), m_state->customCourseIds(), m_state->customCategoryIds());
    m_rows->setScope(scope);
    Q_EMIT selectionChanged();
}

void UncategorizedRecipesModel::tap(const QString &recipeId)
{
    // isSelecting() is true only with a state, so m_state needs no check of its own here.
    if (isSelecting()) {
        m_state->toggle(recipeId);
    } else {
        // The id is encoded to stay one path segment: "a/b" becomes "a%2Fb". The encoded bytes are
        // ASCII, so Latin-1 loses nothing.
        Q_EMIT recipeOpened(u"/recipe/"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipeId)));
    }
}

void UncategorizedRecipesModel::longPress(const QString &recipeId)
{
    // A long press during a selection is ignored, so it does not start the selection over.
    if (m_state && !isSelecting()) {
        m_state->startSelection(recipeId);
    }
}

void UncategorizedRecipesModel::selectAll()
{
    // The task is dropped on purpose of the void signature: a QCoro task starts at once and runs
    // on without its handle, which is why selectEvery() guards itself.
    selectEvery();
}

QCoro::Task<> UncategorizedRecipesModel::selectEvery()
{
    if (!m_rows) {
        co_return;
    }
    QPointer<UncategorizedRecipesModel> guard(this);
    const QStringList ids = co_await m_rows->allIds();
    if (guard && m_state) {
        m_state->selectAll(ids);
    }
}

void UncategorizedRecipesModel::exitSelection()
{
    if (m_state) {
        m_state->endSelection();
    }
}

void UncategorizedRecipesModel::runBulk(const QString &action)
{
    bulk(action);
}

// Gives true only when every write is done and the screen is still shown; a refusal, an unknown
// action, an empty selection or a failed write gives false. The action is a value because the
// caller's string may be gone after the first wait.
QCoro::Task<bool> UncategorizedRecipesModel::bulk(QString action)
{
    QPointer<UncategorizedRecipesModel> guard(this);
    if (!m_library || !m_state || !m_catalogue || m_state->selectedIds().isEmpty()) {
        co_return false;
    }
    // In list order, so that the actions treat the recipes as they are shown.
    QStringList ids = co_await m_rows->allIds();
    if (!guard || !m_state) {
        co_return false;
    }
    // Selected ids that the list does not contain drop out: with "c", "a" and "x" selected and the
    // list "a", "b", "c", this leaves "a", "c" and a count of 2. The texts and the writes both use
    // this result.
    ids.removeIf([this](const QString &id) { return !m_state->selectedIds().contains(id); });
    const int count = int(ids.size());
    if (count == 0) {
        co_return false;
    }
    // Only until the first question: the language may change while it is open.
    const AppLocalizations &texts = m_catalogue->texts();
    RecipesCompanion changes;
    QString message;
    if (action == u"delete"_s) {
        QFuture<QVariant> asking = ask(u"delete"_s,
            { { u"title"_s, texts.deleteRecipesConfirm(count) },
                { u"message"_s, texts.deleteRecipesTrashMessage() },
                { u"cancel"_s, texts.actionCancel() },
                { u"confirm"_s, texts.actionDelete() } });
        const QVariant answer = co_await asking;
        // A dismissed question answers with an invalid QVariant, which toBool() reads as false,
        // the same as a refusal.
        if (!guard || !m_catalogue || !answer.toBool()) {
            co_return false;
        }
        // Fetched from the catalogue again, not from texts, so the message is in the language in
        // use after the wait.
        message = m_catalogue->texts().recipesMovedToTrash(count);
    } else if (action == u"course"_s || action == u"category"_s) {
        const bool course = action == u"course"_s;
        const TaxonomyTranslator names(texts);
        QVariantList tiles;
        if (course) {
            for (const Course &entry : CourseData::courses()) {
                tiles.append(QVariantMap {
                    { u"id"_s, entry.id.toString() }, { u"emoji"_s, entry.emoji.toString() }, { u"name"_s, names.translateCourse(entry.id.toString()) } });
            }
        } else {
            for (const BuiltInCategory &entry : CategoryData::categories()) {
                tiles.append(QVariantMap {
                    { u"id"_s, entry.id.toString() }, { u"emoji"_s, entry.emoji.toString() }, { u"name"_s, names.translateCategory(entry.id.toString()) } });
            }
        }
        QFuture<QVariant> asking = ask(action, { { u"title"_s, course ? texts.setCourse() : texts.setCategory() }, { u"tiles"_s, tiles } });
        const QVariant answer = co_await asking;
        // The answer is the id of the chosen tile, so only a missing value means dismissal.
        if (!guard || !m_catalogue || answer.isNull() || !answer.isValid()) {
            co_return false;
        }
        if (course) {
            changes.courseId = answer.toString();
            message = m_catalogue->texts().courseSetForRecipes(count);
        } else {
            // The one category replaces the recipe's whole list.
            changes.categoryId = answer.toString();
            message = m_catalogue->texts().categorySetForCount(count);
        }
    } else if (action == u"favorite"_s) {
        message = texts.recipesFavorited(count);
    } else {
        co_return false;
    }

    DatabaseProviders &databases = m_library->databases();
    try {
        // Each write is awaited before the next begins. If one fails, the loop ends, the recipes
        // before it stay changed, no banner appears and the selection remains.
        for (const QString &id : ids) {
            // Everything is captured by value, so the work on the database depends neither on the
            // model nor on this coroutine's frame.
            QCoro::Task<> writing = databases.recipeDao().run([id, action, changes](RecipeDao &dao) {
                if (action == u"delete"_s) {
                    dao.moveToTrash(id);
                } else if (action == u"favorite"_s) {
                    // Recipes that are favourites already stay so and still count.
                    dao.toggleFavorite(id, true);
                } else {
                    dao.updateRecipeFields(id, changes);
                }
            });
            co_await writing;
            if (!guard) {
                co_return false;
            }
        }
    } catch (...) {
        co_return false;
    }
    // The writes are complete by now; a hidden screen only goes without the banner and keeps its
    // selection.
    if (!m_shown) {
        co_return false;
    }
    Q_EMIT banner(message);
    exitSelection();
    co_return true;
}

void UncategorizedRecipesModel::answerPrompt(const QVariant &answer)
{
    m_prompt.finish(answer);
}

void UncategorizedRecipesModel::dismissPrompt()
{
    m_prompt.finish({});
}

QFuture<QVariant> UncategorizedRecipesModel::ask(const QString &kind, const QVariantMap &data)
{
    // Only one question is open at a time. The earlier one gets an empty answer, which ends the
    // bulk action waiting on it, and QML is told to withdraw it before the next is requested.
    if (m_prompt.isOpen()) {
        m_prompt.finish({});
        Q_EMIT promptWithdrawn();
    }
    // Started before the signal, because a handler may answer while promptRequested is still being
    // emitted.
    QFuture<QVariant> answer = m_prompt.start();
    Q_EMIT promptRequested(kind, data);
    return answer;
}

} // namespace bw

#include "moc_uncategorizedmodel.cpp"
