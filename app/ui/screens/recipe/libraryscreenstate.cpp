/*
 * Holds what the library screens show and reads their opening data from the database. Each start()
 * is a coroutine: it suspends while a DAO call runs, checks through a QPointer that its object
 * still exists, then stores the result and emits a signal. Both taxonomy screens read through
 * loadCustomTaxonomy(), and one keeps the full lists while the other keeps just the ids. Setters
 * and selection methods change members first and signal afterwards, so a slot reads the new
 * values.
 */
#include "app/ui/screens/recipe/libraryscreenstate.h"

#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

CookbookEditState::CookbookEditState(DatabaseProviders &databases, QString cookbookId, QObject *parent)
    : QObject(parent), m_databases(databases), m_cookbookId(std::move(cookbookId))
{
}

const QString &CookbookEditState::name() const
{
    return m_name;
}

void CookbookEditState::setName(const QString &name)
{
    // The comparison keeps a two-way binding from looping: when a field writes back the text it
    // was just given, nothing is emitted. The other setters here follow the same rule.
    if (name != m_name) {
        m_name = name;
        Q_EMIT changed();
    }
}

const QString &CookbookEditState::description() const
{
    return m_description;
}

void CookbookEditState::setDescription(const QString &description)
{
    if (description != m_description) {
        m_description = description;
        Q_EMIT changed();
    }
}

const QString &CookbookEditState::coverPath() const
{
    return m_coverPath;
}

void CookbookEditState::setCoverPath(const QString &path)
{
    if (path != m_coverPath) {
        m_coverPath = path;
        Q_EMIT changed();
    }
}

bool CookbookEditState::isLoading() const
{
    return m_loading;
}

bool CookbookEditState::isSaving() const
{
    return m_saving;
}

bool CookbookEditState::isEditing() const
{
    // Rests on the loaded record and not on the id, so it is false while the read runs and stays
    // false when the id matched no cookbook.
    return m_cookbook.has_value();
}

const std::optional<Cookbook> &CookbookEditState::cookbook() const
{
    return m_cookbook;
}

QCoro::Task<> CookbookEditState::start()
{
    // For "new" nothing is awaited, so the flag is cleared and changed() is emitted before start()
    // returns to its caller.
    if (m_cookbookId != u"new"_s) {
        QPointer<CookbookEditState> guard(this);
        // The lambda takes a copy of the id, so the query does not depend on this object while the
        // coroutine is suspended.
        std::optional<Cookbook> cookbook = co_await m_databases.cookbookDao().run([id = m_cookbookId](CookbookDao &dao) { return dao.getCookbookById(id); });
        // The screen may have closed during the read; touching a member after that would use a
        // destroyed object.
        if (!guard) {
            co_return;
        }
        m_cookbook = std::move(cookbook);
        // Writes the members directly instead of calling the setters, so the three fields and the
        // loading flag reach the screen with the one changed() below. A missing description or
        // picture becomes an empty string.
        if (m_cookbook) {
            m_name = m_cookbook->name();
            m_description = m_cookbook->description().value_or(QString());
            m_coverPath = m_cookbook->imagePath().value_or(QString());
        }
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<CustomTaxonomy> loadCustomTaxonomy(QPointer<AppDatabase> database, QString cookbookId)
{
    CustomTaxonomy taxonomy;
    // The caller passes a QPointer because the database can go away between the two reads. It is
    // tested before each of them; if it went after the first, the courses are returned with an
    // empty category list.
    if (!database) {
        co_return taxonomy;
    }
    taxonomy.courses = co_await DaoEntry<CustomTaxonomyDao>(*database).run([cookbookId](CustomTaxonomyDao &dao) { return dao.getCustomCourses(cookbookId); });
    if (!database) {
        co_return taxonomy;
    }
    taxonomy.categories
        = co_await DaoEntry<CustomTaxonomyDao>(*database).run([cookbookId](CustomTaxonomyDao &dao) { return dao.getCustomCategories(cookbookId); });
    co_return taxonomy;
}

CategoriesBrowseState::CategoriesBrowseState(DatabaseProviders &databases, const SelectedCookbook &selected, QObject *parent)
    : QObject(parent), m_databases(databases), m_selected(selected), m_cookbookId(selected.idOrStarter())
{
}

const QList<CustomCourse> &CategoriesBrowseState::customCourses() const
{
    return m_taxonomy.courses;
}

const QList<CustomCategory> &CategoriesBrowseState::customCategories() const
{
    return m_taxonomy.categories;
}

const QString &CategoriesBrowseState::cookbookId() const
{
    return m_cookbookId;
}

QCoro::Task<> CategoriesBrowseState::start()
{
    QPointer<CategoriesBrowseState> guard(this);
    CustomTaxonomy taxonomy = co_await loadCustomTaxonomy(&m_databases.database(), m_selected.idOrStarter());
    // The lists wait in the coroutine's own local until the object is known to exist; otherwise
    // they are dropped and loaded() is not emitted.
    if (guard) {
        m_taxonomy = std::move(taxonomy);
        Q_EMIT loaded();
    }
}

UncategorizedRecipesState::UncategorizedRecipesState(DatabaseProviders &databases, const SelectedCookbook &selected, QObject *parent)
    : QObject(parent), m_databases(databases), m_selected(selected), m_cookbookId(selected.idOrStarter())
{
}

bool UncategorizedRecipesState::selectionMode() const
{
    return m_selectionMode;
}

int UncategorizedRecipesState::selectedCount() const
{
    return static_cast<int>(m_selectedIds.size());
}

const QSet<QString> &UncategorizedRecipesState::selectedIds() const
{
    return m_selectedIds;
}

const QSet<QString> &UncategorizedRecipesState::customCourseIds() const
{
    return m_customCourseIds;
}

const QSet<QString> &UncategorizedRecipesState::customCategoryIds() const
{
    return m_customCategoryIds;
}

const QString &UncategorizedRecipesState::cookbookId() const
{
    return m_cookbookId;
}

void UncategorizedRecipesState::startSelection(const QString &recipeId)
{
    m_selectionMode = true;
    m_selectedIds.insert(recipeId);
    Q_EMIT selectionChanged();
}

void UncategorizedRecipesState::toggle(const QString &recipeId)
{
    // Outside selection mode a toggle does nothing, so the first row has to come through
    // startSelection().
    if (!m_selectionMode) {
        return;
    }
    // remove() tells whether the id was there, which makes one call both test and deselect. With
    // {a, b} selected, toggling b leaves {a}; toggling a then empties the set and switches the
    // mode off below.
    if (!m_selectedIds.remove(recipeId)) {
        m_selectedIds.insert(recipeId);
    }
    if (m_selectedIds.isEmpty()) {
        m_selectionMode = false;
    }
    Q_EMIT selectionChanged();
}

void UncategorizedRecipesState::endSelection()
{
    // Tests both members because selectAll() can fill the set without switching the mode on. With
    // nothing to clear, no signal goes out.
    if (m_selectionMode || !m_selectedIds.isEmpty()) {
        m_selectionMode = false;
        m_selectedIds.clear();
        Q_EMIT selectionChanged();
    }
}

void UncategorizedRecipesState::selectAll(const QStringList &recipeIds)
{
    // Adds to the present selection and leaves the mode as it is. Ids selected before stay, also
    // when they are not in the list, and a repeated id counts once.
    for (const QString &id : recipeIds) {
        m_selectedIds.insert(id);
    }
    Q_EMIT selectionChanged();
}

QCoro::Task<> UncategorizedRecipesState::start()
{
    QPointer<UncategorizedRecipesState> guard(this);
    const CustomTaxonomy taxonomy = co_await loadCustomTaxonomy(&m_databases.database(), m_selected.idOrStarter());
    if (!guard) {
        co_return;
    }
    // Emptied first so that another start() replaces the ids instead of merging them with the
    // earlier ones.
    m_customCourseIds.clear();
    m_customCategoryIds.clear();
    for (const CustomCourse &course : taxonomy.courses) {
        m_customCourseIds.insert(course.id());
    }
    for (const CustomCategory &category : taxonomy.categories) {
        m_customCategoryIds.insert(category.id());
    }
    Q_EMIT loaded();
}

ViewSize QuickAccessState::viewSize() const
{
    return m_viewSize;
}

QuickAccessFilter QuickAccessState::filter() const
{
    return m_filter;
}

QuickAccessSortMode QuickAccessState::sort() const
{
    return m_sort;
}

bool QuickAccessState::isLoading() const
{
    return m_loading;
}

void QuickAccessState::setLoading(bool loading)
{
    if (loading != m_loading) {
        m_loading = loading;
        Q_EMIT changed();
    }
}

ViewSize RecipeListState::viewSize() const
{
    return m_viewSize;
}

RecipeSortMode RecipeListState::sort() const
{
    return m_sort;
}

const QString &RecipeListState::filterText() const
{
    return m_filterText;
}

const QSet<QString> &RecipeListState::selectedTagIds() const
{
    return m_selectedTagIds;
}

bool RecipeListState::selectionMode() const
{
    return m_selectionMode;
}

const QSet<QString> &RecipeListState::selectedIds() const
{
    return m_selectedIds;
}

const QList<Recipe> &RecipeListState::shownRecipes() const
{
    return m_shownRecipes;
}

int RecipeListState::publishedSelectionCount() const
{
    return m_publishedSelectionCount;
}

bool RecipeListState::isFiltered() const
{
    // The text is not trimmed, so a single space already counts as a filter.
    return !m_filterText.isEmpty() || !m_selectedTagIds.isEmpty();
}

} // namespace bw

#include "moc_libraryscreenstate.cpp"
