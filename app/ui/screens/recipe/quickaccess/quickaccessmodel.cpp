/*
 * Serves list views from two lists: the items as loaded and the rows as shown, the second rebuilt
 * from the first when a load lands or the view state changes. Setting the library starts the first
 * load and ties later ones to the recently viewed recipes. Loads can overlap, so a running number
 * lets only the latest store its result. Writing a favourite ends in a load as well, so the rows
 * follow the database and not the tap.
 */
#include "app/ui/screens/recipe/quickaccess/quickaccessmodel.h"

#include "app/database/daos/recipedao.h"
#include "app/providers/appsettings.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/collections/reciperowroles.h"

using namespace Qt::StringLiterals;

namespace bw {

QuickAccessModel::QuickAccessModel(QObject *parent) : QAbstractListModel(parent), m_today([] { return QDate::currentDate(); })
{
    connect(&m_state, &QuickAccessState::changed, this, &QuickAccessModel::show);
}

QuickAccessModel::~QuickAccessModel() = default;

LibraryLists *QuickAccessModel::library() const
{
    return m_library;
}

void QuickAccessModel::setLibrary(LibraryLists *library)
{
    // Refusing a second library also keeps the connection below from being made twice.
    if (m_library || !library) {
        return;
    }
    m_library = library;
    CookbookSelection *selection = library->selection();
    m_cookbookId = selection ? selection->selectedId() : QString();
    if (m_cookbookId.isEmpty()) {
        m_cookbookId = u"starter"_s;
    }
    // It emits whenever the recipes table changes; each emission is a reload.
    connect(&library->databases().recentRecipes(), &ObservableStateBase::changed, this, [this] {
        // An emission that only reports Loading starts no reload; one with another status does.
        if (m_library && m_library->databases().recentRecipes().status() != ObservableStateBase::Status::Loading) {
            load();
        }
    });
    load();
    Q_EMIT libraryChanged();
}

QuickAccessState *QuickAccessModel::state()
{
    return &m_state;
}

void QuickAccessModel::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
}

QCoro::Task<> QuickAccessModel::load()
{
    if (!m_library) {
        co_return;
    }
    // The model may be destroyed during the wait. The guard is tested before m_loads is read, as
    // the members are gone by then.
    QPointer<QuickAccessModel> guard(this);
    // If loads 4 and 5 overlap and 4 finishes last, it finds m_loads at 5 and discards its items.
    const int run = ++m_loads;
    QuickAccessSettings settings;
    if (CookbookSelection *selection = m_library->selection()) {
        const AppSettings &stored = selection->settings().settings();
        settings = { .showMealPlan = stored.quickAccessShowMealPlan,
            .showPinned = stored.quickAccessShowPinned,
            .showHistory = stored.quickAccessShowHistory,
            .historyCount = stored.quickAccessHistoryCount };
    }
    QCoro::Task<QList<QuickAccessItem>> loading = loadQuickAccessItems(&m_library->databases().database(), m_cookbookId, settings, m_today());
    QList<QuickAccessItem> items = co_await loading;
    // A newer load supersedes this one.
    if (!guard || run != m_loads) {
        co_return;
    }
    // The items are stored before the state is touched, because a change it signals runs show() on
    // them.
    m_items = std::move(items);
    m_state.setLoading(false);
    show();
    Q_EMIT loaded();
}

// Rebuilds the rows under a full reset, since a new filter or order can move every row. The count
// is announced after the reset, when rowCount() already gives the new size.
void QuickAccessModel::show()
{
    const qsizetype before = m_shown.size();
    beginResetModel();
    m_shown = filterAndSortQuickAccess(m_items, m_state.filter(), m_state.sort());
    endResetModel();
    if (before != m_shown.size()) {
        Q_EMIT countChanged();
    }
}

int QuickAccessModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant QuickAccessModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const QuickAccessItem &item = m_shown.at(index.row());
    if (role == SourceRole) {
        return int(item.source);
    }
    return recipeRows::data(item.recipe, role);
}

QHash<int, QByteArray> QuickAccessModel::roleNames() const
{
    QHash<int, QByteArray> names = recipeRows::roleNames();
    // The source joins the shared recipe roles, so its number must differ from theirs.
    names.insert(SourceRole, "source");
    return names;
}

const QList<QuickAccessItem> &QuickAccessModel::items() const
{
    return m_items;
}

QStringList QuickAccessModel::shownIds() const
{
    QStringList ids;
    for (const QuickAccessItem &item : m_shown) {
        ids.append(item.recipe.id());
    }
    return ids;
}

void QuickAccessModel::toggleFavorite(const QString &recipeId, bool current)
{
    // The new value comes from the flag as shown, so two quick taps before the reload both write
    // the same value.
    writeFavorite(recipeId, !current);
}

QCoro::Task<> QuickAccessModel::writeFavorite(QString recipeId, bool favorite)
{
    if (!m_library) {
        co_return;
    }
    QPointer<QuickAccessModel> guard(this);
    try {
        QCoro::Task<int> writing
            = m_library->databases().recipeDao().run([recipeId, favorite](RecipeDao &dao) { return dao.toggleFavorite(recipeId, favorite); });
        co_await writing;
    } catch (...) {
        // The reload shows the flag as it is stored.
    }
    // The reload follows a failed write as well as a successful one.
    if (guard) {
        load();
    }
}

} // namespace bw

#include "moc_quickaccessmodel.cpp"
