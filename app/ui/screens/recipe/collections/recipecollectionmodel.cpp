#include "app/ui/screens/recipe/collections/recipecollectionmodel.h"

#include "app/providers/cookbookprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/favorites/favoriterecipesfeed.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

RecipeCollectionModel::RecipeCollectionModel(QObject *parent) : KeyedListModel(parent)
{
}

RecipeCollectionModel::~RecipeCollectionModel() = default;

LibraryLists *RecipeCollectionModel::library() const
{
    return m_library;
}

void RecipeCollectionModel::setLibrary(LibraryLists *library)
{
    if (library != m_library) {
        m_library = library;
        follow();
        Q_EMIT sourceChanged();
    }
}

RecipeCollectionModel::Collection RecipeCollectionModel::collection() const
{
    return m_collection;
}

void RecipeCollectionModel::setCollection(Collection collection)
{
    if (collection != m_collection) {
        m_collection = collection;
        follow();
        Q_EMIT sourceChanged();
    }
}

const QString &RecipeCollectionModel::cookbookId() const
{
    return m_cookbookId;
}

void RecipeCollectionModel::setCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        follow();
        Q_EMIT sourceChanged();
    }
}

bool RecipeCollectionModel::isLoading() const
{
    return !m_state || (m_state->status() == ObservableStateBase::Status::Loading && !m_state->value());
}

bool RecipeCollectionModel::hasFailed() const
{
    return m_state && m_state->status() == ObservableStateBase::Status::Error;
}

QString RecipeCollectionModel::errorText() const
{
    return m_state ? m_state->errorText() : QString();
}

const Recipe &RecipeCollectionModel::recipeAt(int row) const
{
    return m_rows.at(row);
}

int RecipeCollectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RecipeCollectionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return recipeRows::data(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> RecipeCollectionModel::roleNames() const
{
    return recipeRows::roleNames();
}

void RecipeCollectionModel::follow()
{
    QObject::disconnect(m_connection);
    m_state = nullptr;
    m_hidden.clear();
    if (m_library) {
        DatabaseProviders &databases = m_library->databases();
        switch (m_collection) {
        case Collection::Favorites:
            if (m_library->favorites()) {
                m_state = &m_library->favorites()->use();
            } else {
                m_state = &databases.favoriteRecipes();
            }
            break;
        case Collection::RecentInCookbook:
            m_state = &m_library->cookbookRecipes().allRecentRecipes();
            break;
        case Collection::RecentEverywhere:
            m_state = &databases.recentRecipes();
            break;
        case Collection::WithoutCourse:
        case Collection::WithoutCategory:
            if (!m_cookbookId.isEmpty()) {
                m_state = &databases.recipesInCookbook(m_cookbookId);
            }
            break;
        }
    }
    if (m_state) {
        m_connection = connect(m_state, &ObservableStateBase::changed, this, &RecipeCollectionModel::readState);
    }
    readState();
}

void RecipeCollectionModel::readState()
{
    QList<Recipe> next;
    if (m_state && m_state->value()) {
        QSet<QString> listed;
        for (const Recipe &recipe : *m_state->value()) {
            listed.insert(recipe.id());
            if (keeps(recipe)) {
                next.append(recipe);
            }
        }
        // A row taken away stays away until the list itself has lost it.
        m_hidden.intersect(listed);
    }
    apply(std::move(next));
    Q_EMIT statusChanged();
}

bool RecipeCollectionModel::keeps(const Recipe &recipe) const
{
    if (m_hidden.contains(recipe.id())) {
        return false;
    }
    switch (m_collection) {
    case Collection::WithoutCourse:
        return lacksTaxonomyId(recipe.courseId());
    case Collection::WithoutCategory:
        return lacksTaxonomyId(recipe.categoryId());
    default:
        return true;
    }
}

void RecipeCollectionModel::apply(QList<Recipe> next)
{
    const int countBefore = rowCount();
    publish(m_rows, next, [](const Recipe &recipe) { return recipe.id(); });
    if (rowCount() != countBefore) {
        Q_EMIT countChanged();
    }
}

void RecipeCollectionModel::setFavorite(const QString &recipeId, bool favorite)
{
    writeFavorite(recipeId, favorite);
}

void RecipeCollectionModel::removeFavorite(const QString &recipeId)
{
    m_hidden.insert(recipeId);
    readState();
    writeFavorite(recipeId, false);
}

void RecipeCollectionModel::undoRemoval(const QString &recipeId)
{
    if (m_hidden.remove(recipeId)) {
        readState();
    }
    writeFavorite(recipeId, true);
}

QCoro::Task<> RecipeCollectionModel::writeFavorite(QString recipeId, bool favorite)
{
    if (!m_library) {
        co_return;
    }
    QPointer<RecipeCollectionModel> guard(this);
    QString failure;
    try {
        QCoro::Task<int> write
            = m_library->databases().recipeDao().run([recipeId, favorite](RecipeDao &dao) { return dao.toggleFavorite(recipeId, favorite); });
        co_await write;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!guard) {
        co_return;
    }
    if (failure.isEmpty()) {
        co_return;
    }
    diag(u"Library", u"Could not set the favourite flag of \""_s % recipeId % u"\": " % failure);
    // Nothing was written, so the row shows what is stored.
    if (m_hidden.remove(recipeId)) {
        readState();
    }
    Q_EMIT writeFailed(failure);
}

} // namespace bw

#include "moc_recipecollectionmodel.cpp"
