/*
 * Drives the page on which recipes are linked to one ingredient line. Opening it reads the edited
 * recipe and the first page of two candidate lists, the same cookbook's and the others'; a search
 * reads both again, and scrolling appends pages. Links are changed through the editor, and the
 * lists in memory are then adjusted without another read. A generation number drops reads that a
 * newer one has overtaken, and a busy flag keeps changes from overlapping. Since the picker can
 * vanish during any wait, the coroutines check a guarded pointer before touching members.
 */
#include "app/ui/screens/recipe/editor/linkpicker.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/daoentry.h"
#include "app/ui/screens/recipe/editor/editorrules.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"
#include "app/utils/diagnostics.h"

#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Missing values become empty strings for the view. A missing time counts as 0, so 20 minutes of
// preparation and 75 of cooking show as "1 hr 35 min", and a sum of 0 shows no time.
QVariantMap rowOf(const Recipe &recipe)
{
    const int minutes = recipe.prepTimeMinutes().value_or(0) + recipe.cookTimeMinutes().value_or(0);
    return {
        { u"id"_s, recipe.id() },
        { u"title"_s, recipe.title() },
        { u"description"_s, recipe.description().value_or(QString()) },
        { u"imagePath"_s, recipe.imagePath().value_or(QString()) },
        { u"courseId"_s, recipe.courseId().value_or(QString()) },
        { u"categoryId"_s, recipe.categoryId().value_or(QString()) },
        { u"time"_s, minutes > 0 ? editor::formatMinutes(minutes) : QString() },
    };
}

QVariantList rowsOf(const QList<Recipe> &recipes)
{
    QVariantList rows;
    rows.reserve(recipes.size());
    for (const Recipe &recipe : recipes) {
        rows.append(rowOf(recipe));
    }
    return rows;
}

void removeId(QList<Recipe> &recipes, const QString &id)
{
    recipes.removeIf([&id](const Recipe &recipe) { return recipe.id() == id; });
}

// The pointer leads into the list itself and holds only until that list changes, so callers copy
// the recipe before they wait.
const Recipe *findId(const QList<Recipe> &recipes, const QString &id)
{
    for (const Recipe &recipe : recipes) {
        if (recipe.id() == id) {
            return &recipe;
        }
    }
    return nullptr;
}

const Recipe *findId(const RecipeLinkPicker::Candidates &candidates, const QString &id)
{
    for (const ListedRecipe &row : candidates.rows) {
        if (row.recipe.id() == id) {
            return &row.recipe;
        }
    }
    return nullptr;
}

// Takes the recipe out of the list read so far, and out of its count.
void removeId(RecipeLinkPicker::Candidates &candidates, const QString &id)
{
    // The count drops only when a row was really taken out. Comparing rows with count decides
    // whether a list is fully read, so the two must move together.
    if (candidates.rows.removeIf([&id](const ListedRecipe &row) { return row.recipe.id() == id; }) > 0) {
        --candidates.count;
    }
}

} // namespace

// The picker is a child of the editor and is deleted with it, which is why a plain reference is
// enough.
RecipeLinkPicker::RecipeLinkPicker(RecipeEditor &editor) : QObject(&editor), m_editor(editor)
{
}

// Does nothing for an editor without a stored recipe, while the page is shown, or during another
// change. The page appears only after its lists have been read; on a failure it stays hidden. The
// arguments are taken by value because they are needed after the waits.
QCoro::Task<> RecipeLinkPicker::open(QString lineId, QString lineText)
{
    const QString editedId = m_editor.storedId();
    if (editedId.isEmpty() || m_shown || m_busy) {
        co_return;
    }
    QList<Recipe> linkedNow;
    for (const RecipeLinkInfo &link : m_editor.lines()->links().value(lineId)) {
        linkedNow.append(link.recipe);
    }
    QPointer<RecipeLinkPicker> guard(this);
    setBusy(true);
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<Recipe>> reading
            = DaoEntry<RecipeDao>(m_editor.database()).run([editedId](RecipeDao &dao) { return dao.getRecipeById(editedId); });
        const std::optional<Recipe> edited = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        // candidateQuery builds on the edited id, the cookbook, the linked and unlinked recipes
        // and the search text, so all five must be set before readLists.
        m_editedId = editedId;
        // Without its cookbook, every candidate counts as another cookbook's.
        m_cookbookId = edited ? edited->cookbookId() : QString();
        m_linked = linkedNow;
        m_unlinked.clear();
        // With nothing linked the page opens narrowed to the line's words.
        m_searchText = m_linked.isEmpty() ? lineText : QString();
        QCoro::Task<bool> listing = readLists();
        // readLists reports its own failure, so only the busy flag is left to clear here.
        if (!co_await std::move(listing) || !guard) {
            if (guard) {
                setBusy(false);
            }
            co_return;
        }
        m_lineId = lineId;
        m_lineText = lineText;
        m_expanded = false;
        // All state is in place before the first signal, so a handler never sees the new lists
        // with the old line.
        m_shown = true;
        setBusy(false);
        Q_EMIT expandedChanged();
        Q_EMIT listsChanged();
        Q_EMIT shownChanged();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard) {
        setBusy(false);
        Q_EMIT failed(m_editor.catalogue().somethingWentWrong(exceptionText(failure)));
    }
}

// The same query serves for the rows, the count and later pages, so they agree on what is a
// candidate.
RecipePageQuery RecipeLinkPicker::candidateQuery(bool otherCookbooks) const
{
    // Neither the edited recipe nor a recipe linked now is a candidate; the unlinked ones are shown apart.
    QStringList excluded { m_editedId };
    // Goes over pointers, since a braced list of the lists themselves would copy them.
    for (const QList<Recipe> *recipes : { &m_linked, &m_unlinked }) {
        for (const Recipe &recipe : *recipes) {
            excluded.append(recipe.id());
        }
    }
    return { .cookbookId = m_cookbookId,
        .otherCookbooks = otherCookbooks,
        .titleWords = editor::searchWords(m_searchText),
        .excludedIds = excluded,
        .order = RecipeListOrder::TitleAscending };
}

// True means that both lists were replaced; announcing that is left to the caller. False covers a
// failed read, an overtaken read and a picker that is gone.
QCoro::Task<bool> RecipeLinkPicker::readLists()
{
    // Typing "to" and then "tomato" may start reads 5 and 6. When 5 comes back the number is
    // already 6, so its rows are dropped, and so would be its error.
    const quint64 generation = ++m_generation;
    const RecipePageQuery same = candidateQuery(false);
    const RecipePageQuery others = candidateQuery(true);
    const bool hasCookbook = !m_cookbookId.isEmpty();
    QPointer<RecipeLinkPicker> guard(this);
    std::exception_ptr failure;
    try {
        // The queries are captured by value and no member is used inside. One run reads both pages
        // and both counts.
        QCoro::Task<std::pair<Candidates, Candidates>> reading = m_editor.database().run([same, others, hasCookbook](Executor &executor) {
            RecipeListPages pages(executor);
            const auto first = [&pages](const RecipePageQuery &query) {
                return Candidates { .rows = pages.page(query, std::nullopt, RecipeListPages::Direction::Forward, pageSize), .count = pages.count(query) };
            };
            // Without a cookbook the first list stays empty with a count of 0, and the candidates
            // come in the second.
            return std::pair(hasCookbook ? first(same) : Candidates {}, first(others));
        });
        auto [available, otherCookbooks] = co_await std::move(reading);
        if (!guard || generation != m_generation) {
            co_return false;
        }
        m_available = std::move(available);
        m_otherCookbooks = std::move(otherCookbooks);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard && generation == m_generation) {
        Q_EMIT failed(m_editor.catalogue().somethingWentWrong(exceptionText(failure)));
    }
    co_return false;
}

QCoro::Task<> RecipeLinkPicker::search(QString text)
{
    if (text == m_searchText) {
        co_return;
    }
    m_searchText = text;
    // Announces the new text at once; the matching rows follow with a second signal when they have
    // been read.
    Q_EMIT listsChanged();
    // While hidden, the text is only stored: opening the page sets its own text and reads the
    // lists anyway.
    if (!m_shown) {
        co_return;
    }
    QPointer<RecipeLinkPicker> guard(this);
    QCoro::Task<bool> listing = readLists();
    if (co_await std::move(listing) && guard) {
        Q_EMIT listsChanged();
    }
}

void RecipeLinkPicker::showMore()
{
    QCoro::connect(showMoreNow(), this, [] {});
}

QCoro::Task<> RecipeLinkPicker::showMoreNow()
{
    // The second list's turn comes when the first is fully read. With 50 of 120 rows the next page
    // belongs to the first list; at 120 of 120 it belongs to the other cookbooks, and only if that
    // section is expanded.
    const bool others = m_available.rows.size() >= m_available.count;
    Candidates &list = others ? m_otherCookbooks : m_available;
    if (!m_shown || m_readingMore || (others && !m_expanded) || list.rows.isEmpty() || list.rows.size() >= list.count) {
        co_return;
    }
    const quint64 generation = m_generation;
    // Built from the present lists, so recipes linked since the first page are left out of the
    // next one too.
    const RecipePageQuery query = candidateQuery(others);
    // The next page starts after the last row's key, not at a row number, so rows taken out of the
    // list in between do not make it skip any.
    const SqlValues after = list.rows.last().key;
    QPointer<RecipeLinkPicker> guard(this);
    m_readingMore = true;
    try {
        QCoro::Task<QList<ListedRecipe>> reading = m_editor.database().run(
            [query, after](Executor &executor) { return RecipeListPages(executor).page(query, after, RecipeListPages::Direction::Forward, pageSize); });
        QList<ListedRecipe> rows = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        // Cleared before the generation test: an overtaken page is thrown away, but the next
        // request must still be able to run.
        m_readingMore = false;
        if (generation == m_generation) {
            (others ? m_otherCookbooks : m_available).rows.append(std::move(rows));
            Q_EMIT listsChanged();
        }
    } catch (const std::exception &error) {
        // Logged without a message to the user. The rows and count are unchanged, so the next
        // request tries the same page again.
        diag(u"RecipeLinkPicker", u"Reading more candidates failed: "_s + QString::fromUtf8(error.what()));
        if (guard) {
            m_readingMore = false;
        }
    }
}

void RecipeLinkPicker::close()
{
    // A second call returns here, so one closing reloads the links once.
    if (!m_shown) {
        return;
    }
    m_shown = false;
    Q_EMIT shownChanged();
    // The page is hidden without waiting for the links; a failed reload is only logged.
    QCoro::connect(reloadLinks(), this, [] {});
}

QCoro::Task<> RecipeLinkPicker::reloadLinks()
{
    try {
        QCoro::Task<> reading = m_editor.reloadLinks();
        co_await std::move(reading);
    } catch (const std::exception &error) {
        diag(u"RecipeLinkPicker", u"Reading the links failed: "_s + QString::fromUtf8(error.what()));
    }
}

void RecipeLinkPicker::link(const QString &recipeId)
{
    QCoro::connect(linkNow(recipeId), this, [] {});
}

void RecipeLinkPicker::copyAndLink(const QString &recipeId)
{
    QCoro::connect(copyAndLinkNow(recipeId), this, [] {});
}

void RecipeLinkPicker::unlink(const QString &recipeId)
{
    QCoro::connect(unlinkNow(recipeId), this, [] {});
}

// Runs one change of the links with the page busy. False when it failed (the failure is reported and
// the lists stay as they were) or when the page is gone meanwhile, which the caller must not touch then.
QCoro::Task<bool> RecipeLinkPicker::whileBusy(std::function<QCoro::Task<>()> change)
{
    QPointer<RecipeLinkPicker> guard(this);
    setBusy(true);
    std::exception_ptr failure;
    try {
        // The function is a by-value parameter, so it and what it captured live in this
        // coroutine's frame until the change is done.
        QCoro::Task<> changing = change();
        co_await std::move(changing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    // Cleared before the failure is reported, so a handler of that signal finds the page free
    // again.
    setBusy(false);
    if (failure) {
        Q_EMIT failed(m_editor.catalogue().somethingWentWrong(exceptionText(failure)));
        co_return false;
    }
    co_return true;
}

// Takes a recipe from the same cookbook's list or one unlinked on this page. One found only among
// the other cookbooks is ignored; that is the case for copyAndLinkNow.
QCoro::Task<> RecipeLinkPicker::linkNow(QString recipeId)
{
    const Recipe *found = findId(m_available, recipeId);
    if (!found) {
        found = findId(m_unlinked, recipeId);
    }
    if (!m_shown || m_busy || !found) {
        co_return;
    }
    // A copy, because the lists may be replaced during the wait and the pointer would then dangle.
    const Recipe recipe = *found;
    QCoro::Task<bool> linking = whileBusy([this, recipeId] { return m_editor.linkRecipe(m_lineId, recipeId); });
    if (!co_await std::move(linking)) {
        co_return;
    }
    // Reached only after the editor's change succeeded. The recipe moves between the lists in
    // memory, so the scroll depth read so far is kept.
    m_linked.append(recipe);
    removeId(m_available, recipeId);
    removeId(m_unlinked, recipeId);
    Q_EMIT listsChanged();
}

QCoro::Task<> RecipeLinkPicker::copyAndLinkNow(QString recipeId)
{
    if (!m_shown || m_busy || !findId(m_otherCookbooks, recipeId)) {
        co_return;
    }
    // The page's cookbook is handed over along with the recipe to be copied.
    QCoro::Task<bool> copying = whileBusy([this, recipeId] { return m_editor.copyAndLinkRecipe(m_lineId, recipeId, m_cookbookId); });
    if (!co_await std::move(copying)) {
        co_return;
    }
    removeId(m_otherCookbooks, recipeId);
    Q_EMIT listsChanged();
    // The new link is not added to the linked list here. Closing reloads the editor's links, and
    // the next opening takes its list from them.
    close();
}

QCoro::Task<> RecipeLinkPicker::unlinkNow(QString recipeId)
{
    const Recipe *found = findId(m_linked, recipeId);
    if (!m_shown || m_busy || !found) {
        co_return;
    }
    const Recipe recipe = *found;
    QCoro::Task<bool> unlinking = whileBusy([this, recipeId] { return m_editor.unlinkRecipe(m_lineId, recipeId); });
    if (!co_await std::move(unlinking)) {
        co_return;
    }
    // The candidate queries leave unlinked recipes out, so without the list below this recipe
    // would disappear from the page until it is opened again.
    removeId(m_linked, recipeId);
    // Whatever its cookbook, it may be linked again from the same list.
    m_unlinked.append(recipe);
    Q_EMIT listsChanged();
}

bool RecipeLinkPicker::isShown() const
{
    return m_shown;
}

bool RecipeLinkPicker::isBusy() const
{
    return m_busy;
}

void RecipeLinkPicker::setBusy(bool busy)
{
    if (busy != m_busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

QString RecipeLinkPicker::lineId() const
{
    return m_lineId;
}

QString RecipeLinkPicker::lineText() const
{
    return m_lineText;
}

QString RecipeLinkPicker::searchText() const
{
    return m_searchText;
}

// The task starts running at once, so the new text is stored when this returns; the reading goes
// on afterwards.
void RecipeLinkPicker::setSearchText(const QString &text)
{
    QCoro::connect(search(text), this, [] {});
}

bool RecipeLinkPicker::isExpanded() const
{
    return m_expanded;
}

// Reads nothing: the first page of the other cookbooks came with the lists. Expanding allows
// showMoreNow to go on into them.
void RecipeLinkPicker::setExpanded(bool expanded)
{
    if (expanded != m_expanded) {
        m_expanded = expanded;
        Q_EMIT expandedChanged();
    }
}

const QList<Recipe> &RecipeLinkPicker::linked() const
{
    return m_linked;
}

// Applies the search to the unlinked recipes in memory, by the same words that the database query
// gets, in the order they were unlinked.
QList<Recipe> RecipeLinkPicker::unlinkedMatching() const
{
    const QStringList words = editor::searchWords(m_searchText);
    QList<Recipe> matching;
    for (const Recipe &recipe : m_unlinked) {
        if (editor::matchesSearch(words, recipe.title())) {
            matching.append(recipe);
        }
    }
    return matching;
}

QList<Recipe> RecipeLinkPicker::filteredAvailable() const
{
    QList<Recipe> shown;
    for (const ListedRecipe &row : m_available.rows) {
        shown.append(row.recipe);
    }
    // After the whole list, so that they stay where the list ends.
    if (m_available.rows.size() >= m_available.count) {
        shown.append(unlinkedMatching());
    }
    return shown;
}

QList<Recipe> RecipeLinkPicker::filteredOtherCookbooks() const
{
    QList<Recipe> shown;
    for (const ListedRecipe &row : m_otherCookbooks.rows) {
        shown.append(row.recipe);
    }
    return shown;
}

// Counts the matching unlinked recipes from the start, even while filteredAvailable still holds
// them back: 120 candidates and one unlinked match give 121.
int RecipeLinkPicker::availableCount() const
{
    return int(m_available.count + unlinkedMatching().size());
}

int RecipeLinkPicker::otherCookbooksCount() const
{
    return int(m_otherCookbooks.count);
}

QVariantList RecipeLinkPicker::linkedRows() const
{
    return rowsOf(m_linked);
}

// Built anew at each read, so the view sees changes only when listsChanged makes it read again.
QVariantList RecipeLinkPicker::availableRows() const
{
    return rowsOf(filteredAvailable());
}

QVariantList RecipeLinkPicker::otherCookbookRows() const
{
    return rowsOf(filteredOtherCookbooks());
}

} // namespace bw

#include "moc_linkpicker.cpp"
