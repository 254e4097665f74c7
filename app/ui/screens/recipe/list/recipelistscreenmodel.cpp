#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"

#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/recipe/list/recipelistorder.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> optionalId(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

RecipeListScreenModel::RecipeListScreenModel(DatabaseProviders &databases, CookbookSelection &selection, QObject *parent)
    : KeyedListModel(parent), m_databases(databases), m_selection(selection)
{
    // The selected cookbook is watched, and repaired when it vanishes, from the list's first showing.
    (void)m_selection.selectedCookbook();
    connect(&m_selection, &CookbookSelection::selectedIdChanged, this, [this] {
        if (m_cookbookId.isEmpty()) {
            follow();
            Q_EMIT sourceChanged();
        }
    });
    // The source is chosen once the parameters are set, on the next turn of the loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_sourceStarted) {
                follow();
            }
        },
        Qt::QueuedConnection);
}

RecipeListScreenModel::~RecipeListScreenModel() = default;

const QString &RecipeListScreenModel::cookbookId() const
{
    return m_cookbookId;
}

void RecipeListScreenModel::setCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        follow();
        Q_EMIT sourceChanged();
    }
}

const QString &RecipeListScreenModel::courseId() const
{
    return m_courseId;
}

void RecipeListScreenModel::setCourseId(const QString &courseId)
{
    if (courseId != m_courseId) {
        m_courseId = courseId;
        follow();
        Q_EMIT sourceChanged();
    }
}

const QString &RecipeListScreenModel::categoryId() const
{
    return m_categoryId;
}

void RecipeListScreenModel::setCategoryId(const QString &categoryId)
{
    if (categoryId != m_categoryId) {
        m_categoryId = categoryId;
        follow();
        Q_EMIT sourceChanged();
    }
}

QString RecipeListScreenModel::effectiveCookbookId() const
{
    if (!m_cookbookId.isEmpty()) {
        return m_cookbookId;
    }
    const QString selected = m_selection.selectedId();
    return selected.isEmpty() ? u"starter"_s : selected;
}

const QString &RecipeListScreenModel::searchText() const
{
    return m_search;
}

void RecipeListScreenModel::setSearchText(const QString &text)
{
    const QString lower = text.toLower();
    if (lower != m_search) {
        m_search = lower;
        refilter();
        Q_EMIT filterChanged();
    }
}

RecipeSortMode RecipeListScreenModel::sortMode() const
{
    return m_sortMode;
}

void RecipeListScreenModel::setSortMode(RecipeSortMode mode)
{
    if (mode != m_sortMode) {
        m_sortMode = mode;
        resort(false);
        Q_EMIT filterChanged();
    }
}

QStringList RecipeListScreenModel::selectedTagIds() const
{
    QStringList ids(m_tags.cbegin(), m_tags.cend());
    ids.sort();
    return ids;
}

void RecipeListScreenModel::setSelectedTagIds(const QStringList &tagIds)
{
    const QSet<QString> tags(tagIds.cbegin(), tagIds.cend());
    if (tags != m_tags) {
        m_tags = tags;
        followTags();
        Q_EMIT filterChanged();
    }
}

void RecipeListScreenModel::toggleTag(const QString &tagId)
{
    QSet<QString> tags = m_tags;
    if (!tags.remove(tagId)) {
        tags.insert(tagId);
    }
    setSelectedTagIds(QStringList(tags.cbegin(), tags.cend()));
}

void RecipeListScreenModel::clearTags()
{
    setSelectedTagIds({});
}

bool RecipeListScreenModel::isFiltered() const
{
    return !m_search.isEmpty() || !m_tags.isEmpty();
}

bool RecipeListScreenModel::isLoading() const
{
    if (hasFailed()) {
        return false;
    }
    if (!m_source || !m_source->value()) {
        return true;
    }
    return !m_tags.isEmpty() && (!m_tagged || !m_tagged->value());
}

bool RecipeListScreenModel::hasFailed() const
{
    const bool sourceFailed = m_source && m_source->status() == ObservableStateBase::Status::Error;
    const bool tagsFailed = !m_tags.isEmpty() && m_tagged && m_tagged->status() == ObservableStateBase::Status::Error;
    return sourceFailed || tagsFailed;
}

QString RecipeListScreenModel::errorText() const
{
    if (m_source && m_source->status() == ObservableStateBase::Status::Error) {
        return m_source->errorText();
    }
    if (!m_tags.isEmpty() && m_tagged && m_tagged->status() == ObservableStateBase::Status::Error) {
        return m_tagged->errorText();
    }
    return {};
}

QList<Recipe> RecipeListScreenModel::visibleRecipes() const
{
    QList<Recipe> recipes;
    recipes.reserve(m_rows.size());
    for (const Recipe *recipe : m_rows) {
        recipes.append(*recipe);
    }
    return recipes;
}

QStringList RecipeListScreenModel::visibleIds() const
{
    QStringList ids;
    ids.reserve(m_rows.size());
    for (const Recipe *recipe : m_rows) {
        ids.append(recipe->id());
    }
    return ids;
}

const Recipe *RecipeListScreenModel::visibleRecipe(const QString &recipeId) const
{
    for (const Recipe *recipe : m_rows) {
        if (recipe->id() == recipeId) {
            return recipe;
        }
    }
    return nullptr;
}

int RecipeListScreenModel::tagQueriesMade() const
{
    return m_tagQueries;
}

int RecipeListScreenModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RecipeListScreenModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return recipeRows::data(*m_rows.at(index.row()), role);
}

QHash<int, QByteArray> RecipeListScreenModel::roleNames() const
{
    return recipeRows::roleNames();
}

void RecipeListScreenModel::follow()
{
    m_sourceStarted = true;
    const QString cookbook = effectiveCookbookId();
    const std::optional<QString> course = optionalId(m_courseId);
    const std::optional<QString> category = optionalId(m_categoryId);
    AppDatabase &database = m_databases.database();
    WatchedQuery<QList<Recipe>> query = course && category ? RecipeDao::watchRecipesFiltered(database, cookbook, category, course)
        : category                                         ? RecipeDao::watchRecipesByCategory(database, cookbook, category)
        : course                                           ? RecipeDao::watchRecipesByCourse(database, cookbook, course)
                                                           : RecipeDao::watchRecipesForCookbook(database, cookbook);
    m_followedCookbookId = cookbook;
    m_source = std::make_unique<WatchedState<QList<Recipe>>>(query);
    connect(m_source.get(), &ObservableStateBase::changed, this, [this] {
        resort(true);
        Q_EMIT statusChanged();
    });
    Q_EMIT statusChanged();
}

void RecipeListScreenModel::followTags()
{
    if (m_tags.isEmpty()) {
        // The last filter stays made, so that choosing the same tags again reuses it.
        refilter();
        Q_EMIT statusChanged();
        return;
    }
    const QString key = recipelist::tagFilterKey(m_tags);
    if (key != m_tagKey || !m_tagged) {
        m_tagKey = key;
        ++m_tagQueries;
        m_tagged = std::make_unique<WatchedState<QSet<QString>>>(TagsDao::watchRecipeIdsWithAllTags(m_databases.database(), m_tags));
        connect(m_tagged.get(), &ObservableStateBase::changed, this, [this] {
            if (!m_tags.isEmpty()) {
                refilter();
                Q_EMIT statusChanged();
            }
        });
    }
    refilter();
    Q_EMIT statusChanged();
}

void RecipeListScreenModel::resort(bool delivered)
{
    // The rows shown point into the list they came from until the new rows have replaced them.
    const std::shared_ptr<const QList<Recipe>> shown = m_all;
    if (delivered || !m_all) {
        m_all = std::make_shared<const QList<Recipe>>(m_source && m_source->value() ? *m_source->value() : QList<Recipe>());
        // A later list may come to lie where a freed one lay: the lowered texts go with their list.
        m_loweredFrom = nullptr;
    }
    m_sorted.clear();
    m_sorted.reserve(m_all->size());
    for (const Recipe &recipe : *m_all) {
        m_sorted.append(&recipe);
    }
    recipelist::sortRecipePointers(m_sorted, m_sortMode);
    refilter();
}

void RecipeListScreenModel::refilter()
{
    // Until the tagged ids arrive (or when their query fails) no recipe passes the tag filter.
    static const QSet<QString> none;
    const QSet<QString> *tagged = nullptr;
    if (!m_tags.isEmpty()) {
        tagged = m_tagged && m_tagged->value() && m_tagged->status() != ObservableStateBase::Status::Error ? &*m_tagged->value() : &none;
    }
    if (m_search.isEmpty() || !m_all) {
        apply(recipelist::visibleRecipePointers(m_sorted, m_search, tagged));
        return;
    }
    // The lower-cased titles and descriptions are made once per delivered list, not once per keystroke;
    // the test is the one of matchesSearch.
    const Recipe *base = m_all->constData();
    if (m_loweredFrom != m_all.get()) {
        m_loweredTitles.clear();
        m_loweredDescriptions.clear();
        m_loweredTitles.reserve(m_all->size());
        m_loweredDescriptions.reserve(m_all->size());
        for (const Recipe &recipe : *m_all) {
            m_loweredTitles.append(recipe.title().toLower());
            m_loweredDescriptions.append(recipe.description() ? recipe.description()->toLower() : QString());
        }
        m_loweredFrom = m_all.get();
    }
    QList<const Recipe *> visible;
    for (const Recipe *recipe : std::as_const(m_sorted)) {
        const qsizetype at = recipe - base;
        if ((!tagged || tagged->contains(recipe->id()))
            && (m_loweredTitles.at(at).contains(m_search) || (recipe->description() && m_loweredDescriptions.at(at).contains(m_search)))) {
            visible.append(recipe);
        }
    }
    apply(std::move(visible));
}

void RecipeListScreenModel::apply(QList<const Recipe *> next)
{
    const qsizetype countBefore = m_rows.size();
    // A row that stays takes the pointer of the new list, which outlives the one it came from; it has
    // changed only when it points elsewhere to a recipe that differs.
    const auto same = [](const Recipe *shown, const Recipe *wanted) { return shown == wanted || *shown == *wanted; };
    if (m_all && m_rowsFrom == m_all.get()) {
        // While the rows shown point into the same list as the new ones, a recipe is known by its place in
        // that list, counted in an array; after a new delivery it is known by its id.
        const Recipe *base = m_all->constData();
        publish(
            m_rows, next, [base](const Recipe *recipe) { return qsizetype(recipe - base); }, same, m_all->size());
    } else {
        publish(
            m_rows, next, [](const Recipe *recipe) { return recipe->id(); }, same);
    }
    m_rowsFrom = m_all.get();
    if (m_rows.size() != countBefore) {
        Q_EMIT countChanged();
    }
}

} // namespace bw

#include "moc_recipelistscreenmodel.cpp"
