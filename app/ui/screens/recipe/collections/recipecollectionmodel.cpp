/*
 * Presents one of several recipe lists through a single proxy and writes favourite flags. Changing
 * the library, collection or cookbook id runs follow, which drops the old source and builds either
 * a paged model for the favourites or a WatchedRecipeRows over a watched list. After follow
 * exactly one of the two exists, and the loading, failure and error getters ask that one. Removing
 * a favourite and undoing it first hide or show the row in the paged source, then write the flag
 * in a coroutine that outlasts the call.
 */
#include "app/ui/screens/recipe/collections/recipecollectionmodel.h"

#include "app/models/keyedlistmodel.h"
#include "app/providers/cookbookprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/collections/reciperowroles.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"
#include "app/utils/diagnostics.h"

#include <QMetaObject>
#include <QStringBuilder>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw {

// A short watched list of recipes, those that keeps accepts, as rows; each new value goes out as row
// signals by recipe id, and statusChanged tells of its status.
class WatchedRecipeRows final : public KeyedListModel
{
public:
    // A null state is accepted and gives no rows. statusChanged already runs inside this
    // constructor, through readState, so it must be callable before the owner has stored the new
    // object.
    WatchedRecipeRows(const ObservableState<QList<Recipe>> *state, std::function<bool(const Recipe &)> keeps, std::function<void()> statusChanged)
        : m_state(state), m_keeps(std::move(keeps)), m_statusChanged(std::move(statusChanged))
    {
        if (m_state) {
            connect(m_state, &ObservableStateBase::changed, this, &WatchedRecipeRows::readState);
        }
        // Takes up a value the state already holds; the connection above only reports later
        // changes.
        readState();
    }

    [[nodiscard]] const ObservableState<QList<Recipe>> *state() const
    {
        return m_state;
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat, so a valid parent, which is itself a row, has no children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        // Turns away an index that is invalid, out of range or of another model, since at() below
        // needs an existing row.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        return recipeRows::data(m_rows.at(index.row()), role);
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override
    {
        return recipeRows::roleNames();
    }

private:
    void readState()
    {
        QList<Recipe> next;
        // A state without a value publishes an empty list, just as a missing state does.
        if (m_state && m_state->value()) {
            for (const Recipe &recipe : *m_state->value()) {
                if (m_keeps(recipe)) {
                    next.append(recipe);
                }
            }
        }
        publish(m_rows, next, [](const Recipe &recipe) { return recipe.id(); });
        // Told on every change, even when the rows come out equal, because the state may have
        // changed only its status, for example from loading to error. It comes after publish, so
        // listeners find the new rows.
        m_statusChanged();
    }

    const ObservableState<QList<Recipe>> *m_state;
    std::function<bool(const Recipe &)> m_keeps;
    std::function<void()> m_statusChanged;
    QList<Recipe> m_rows;
};

RecipeCollectionModel::RecipeCollectionModel(QObject *parent) : QIdentityProxyModel(parent)
{
    // Changing the source resets the proxy, so modelReset covers each new list as well. Moves and
    // data changes leave the count alone and are not connected.
    const auto countChange = [this] { Q_EMIT countChanged(); };
    connect(this, &QAbstractItemModel::rowsInserted, this, countChange);
    connect(this, &QAbstractItemModel::rowsRemoved, this, countChange);
    connect(this, &QAbstractItemModel::modelReset, this, countChange);
}

RecipeCollectionModel::~RecipeCollectionModel()
{
    // The members that own the source are destroyed before the proxy base, so the base has to let
    // go of the source while it still exists.
    setSourceModel(nullptr);
}

LibraryLists *RecipeCollectionModel::library() const
{
    return m_library;
}

void RecipeCollectionModel::setLibrary(LibraryLists *library)
{
    // Setting the same value again must not run follow, which would throw away the source and with
    // it the view's rows. The other setters have the same guard.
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
    // follow runs whatever the collection is, so the source is made anew even for a collection
    // that ignores the cookbook id.
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        follow();
        Q_EMIT sourceChanged();
    }
}

bool RecipeCollectionModel::isLoading() const
{
    if (m_pages) {
        return m_pages->isLoading();
    }
    const ObservableState<QList<Recipe>> *state = m_watched ? m_watched->state() : nullptr;
    // Having no state counts as loading, as with no library or an uncategorised collection without
    // a cookbook id. A reload while an earlier value is held does not: its rows can still be
    // shown.
    return !state || (state->status() == ObservableStateBase::Status::Loading && !state->value());
}

bool RecipeCollectionModel::hasFailed() const
{
    if (m_pages) {
        return m_pages->hasFailed();
    }
    const ObservableState<QList<Recipe>> *state = m_watched ? m_watched->state() : nullptr;
    return state && state->status() == ObservableStateBase::Status::Error;
}

QString RecipeCollectionModel::errorText() const
{
    if (m_pages) {
        return m_pages->errorText();
    }
    const ObservableState<QList<Recipe>> *state = m_watched ? m_watched->state() : nullptr;
    return state ? state->errorText() : QString();
}

void RecipeCollectionModel::follow()
{
    // The proxy lets go of its source before the resets below destroy it.
    setSourceModel(nullptr);
    m_pages.reset();
    m_watched.reset();
    const auto statusChange = [this] { Q_EMIT statusChanged(); };
    if (m_library && m_collection == Collection::Favorites) {
        m_pages = std::make_unique<RecipeListScreenModel>(m_library->databases(), m_library->selection());
        m_pages->setScope({ .everyCookbook = true, .favoritesOnly = true, .unrecognised = std::nullopt, .order = RecipeListOrder::RecentlyUpdatedFirst });
        connect(m_pages.get(), &RecipeListScreenModel::statusChanged, this, statusChange);
        setSourceModel(m_pages.get());
    } else {
        const ObservableState<QList<Recipe>> *state = nullptr;
        if (m_library) {
            DatabaseProviders &databases = m_library->databases();
            switch (m_collection) {
            // Not reached, as the favourites with a library took the branch above; the case keeps
            // the switch complete.
            case Collection::Favorites:
                break;
            case Collection::RecentInCookbook:
                state = &m_library->cookbookRecipes().allRecentRecipes();
                break;
            case Collection::RecentEverywhere:
                state = &databases.recentRecipes();
                break;
            case Collection::WithoutCourse:
            case Collection::WithoutCategory:
                // Without an id there is no cookbook to ask for, so the state stays null: no rows,
                // and loading until setCookbookId brings an id.
                if (!m_cookbookId.isEmpty()) {
                    state = &databases.recipesInCookbook(m_cookbookId);
                }
                break;
            }
        }
        // The filter gets its own copy, so it keeps to the collection it was built for and needs
        // no access to this object.
        const Collection collection = m_collection;
        m_watched = std::make_unique<WatchedRecipeRows>(
            state,
            [collection](const Recipe &recipe) {
                switch (collection) {
                case Collection::WithoutCourse:
                    return lacksTaxonomyId(recipe.courseId());
                case Collection::WithoutCategory:
                    return lacksTaxonomyId(recipe.categoryId());
                default:
                    return true;
                }
            },
            statusChange);
        setSourceModel(m_watched.get());
    }
    // A signal sent while WatchedRecipeRows was being constructed came before m_watched was
    // assigned, when isLoading still answered true. This one lets bindings read the finished
    // source.
    Q_EMIT statusChanged();
}

void RecipeCollectionModel::setFavorite(const QString &recipeId, bool favorite)
{
    writeFavorite(recipeId, favorite, false);
}

void RecipeCollectionModel::removeFavorite(const QString &recipeId)
{
    if (m_pages) {
        m_pages->leaveOut(recipeId);
    }
    // The last argument says whether a row was hidden above, and so whether writeFavorite has one
    // to bring back.
    writeFavorite(recipeId, false, m_pages != nullptr);
}

void RecipeCollectionModel::undoRemoval(const QString &recipeId)
{
    if (m_pages) {
        m_pages->takeBack(recipeId);
    }
    writeFavorite(recipeId, true, false);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle. Callers drop the task, so a failure is reported by writeFailed and
// not by an exception.
QCoro::Task<> RecipeCollectionModel::writeFavorite(QString recipeId, bool favorite, bool tookAway)
{
    if (!m_library) {
        co_return;
    }
    // The model may be destroyed during the write, so the guard is tested after the await, before
    // any member is touched.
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
    // Written, the list has lost the row itself; else the row shows what is stored. A recipe made a
    // favourite again elsewhere then shows again.
    if (tookAway && m_pages) {
        // m_pages is tested again after the await because the collection may have been changed
        // during the write, leaving no paged source.
        m_pages->takeBack(recipeId);
    }
    if (failure.isEmpty()) {
        co_return;
    }
    diag(u"Library", u"Could not set the favourite flag of \""_s % recipeId % u"\": " % failure);
    Q_EMIT writeFailed(failure);
}

} // namespace bw

#include "moc_recipecollectionmodel.cpp"
