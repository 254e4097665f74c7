#include "app/ui/screens/recipe/editor/linkpicker.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/daoentry.h"
#include "app/ui/screens/recipe/editor/editorrules.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"
#include "app/utils/diagnostics.h"

#include <QPointer>
#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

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

const Recipe *findId(const QList<Recipe> &recipes, const QString &id)
{
    for (const Recipe &recipe : recipes) {
        if (recipe.id() == id) {
            return &recipe;
        }
    }
    return nullptr;
}

} // namespace

RecipeLinkPicker::Lists RecipeLinkPicker::candidates(
    const QList<Recipe> &allRecipes, const std::optional<Recipe> &edited, const QString &editedId, const QList<Recipe> &linkedNow)
{
    Lists lists;
    lists.linked = linkedNow;
    lists.cookbookId = edited ? edited->cookbookId() : QString();
    QSet<QString> linkedIds;
    for (const Recipe &recipe : linkedNow) {
        linkedIds.insert(recipe.id());
    }
    for (const Recipe &recipe : allRecipes) {
        if (recipe.id() == editedId || linkedIds.contains(recipe.id())) {
            continue;
        }
        (recipe.cookbookId() == lists.cookbookId ? lists.sameCookbook : lists.otherCookbooks).append(recipe);
    }
    return lists;
}

RecipeLinkPicker::RecipeLinkPicker(RecipeEditor &editor) : QObject(&editor), m_editor(editor)
{
}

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
        QCoro::Task<Lists> reading = DaoEntry<RecipeDao>(m_editor.database()).run([editedId, linkedNow](RecipeDao &dao) {
            return candidates(dao.getAllRecipes(), dao.getRecipeById(editedId), editedId, linkedNow);
        });
        Lists lists = co_await std::move(reading);
        if (!guard) {
            co_return;
        }
        m_lineId = lineId;
        m_lineText = lineText;
        m_cookbookId = lists.cookbookId;
        m_linked = std::move(lists.linked);
        m_available = std::move(lists.sameCookbook);
        m_otherCookbooks = std::move(lists.otherCookbooks);
        // With nothing linked the page opens narrowed to the line's words.
        m_searchText = m_linked.isEmpty() ? lineText : QString();
        m_expanded = false;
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

void RecipeLinkPicker::close()
{
    if (!m_shown) {
        return;
    }
    m_shown = false;
    Q_EMIT shownChanged();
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
        QCoro::Task<> changing = change();
        co_await std::move(changing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    setBusy(false);
    if (failure) {
        Q_EMIT failed(m_editor.catalogue().somethingWentWrong(exceptionText(failure)));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> RecipeLinkPicker::linkNow(QString recipeId)
{
    const Recipe *found = findId(m_available, recipeId);
    if (!m_shown || m_busy || !found) {
        co_return;
    }
    const Recipe recipe = *found;
    QCoro::Task<bool> linking = whileBusy([this, recipeId] { return m_editor.linkRecipe(m_lineId, recipeId); });
    if (!co_await std::move(linking)) {
        co_return;
    }
    m_linked.append(recipe);
    removeId(m_available, recipeId);
    Q_EMIT listsChanged();
}

QCoro::Task<> RecipeLinkPicker::copyAndLinkNow(QString recipeId)
{
    if (!m_shown || m_busy || !findId(m_otherCookbooks, recipeId)) {
        co_return;
    }
    QCoro::Task<bool> copying = whileBusy([this, recipeId] { return m_editor.copyAndLinkRecipe(m_lineId, recipeId, m_cookbookId); });
    if (!co_await std::move(copying)) {
        co_return;
    }
    removeId(m_otherCookbooks, recipeId);
    Q_EMIT listsChanged();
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
    removeId(m_linked, recipeId);
    // Whatever its cookbook, it may be linked again from the same list.
    m_available.append(recipe);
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

void RecipeLinkPicker::setSearchText(const QString &text)
{
    if (text != m_searchText) {
        m_searchText = text;
        Q_EMIT listsChanged();
    }
}

bool RecipeLinkPicker::isExpanded() const
{
    return m_expanded;
}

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

QList<Recipe> RecipeLinkPicker::filtered(const QList<Recipe> &recipes) const
{
    if (m_searchText.isEmpty()) {
        return recipes;
    }
    const QStringList words = editor::searchWords(m_searchText);
    QList<Recipe> matching;
    for (const Recipe &recipe : recipes) {
        if (editor::matchesSearch(words, recipe.title())) {
            matching.append(recipe);
        }
    }
    return matching;
}

QList<Recipe> RecipeLinkPicker::filteredAvailable() const
{
    return filtered(m_available);
}

QList<Recipe> RecipeLinkPicker::filteredOtherCookbooks() const
{
    return filtered(m_otherCookbooks);
}

QVariantList RecipeLinkPicker::linkedRows() const
{
    return rowsOf(m_linked);
}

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
