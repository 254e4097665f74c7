/*
 * Feeds a recipe picker with rows that can be searched by title. The first non-null services start
 * a single coroutine read, which copies the library's recipes into a full list. A search runs over
 * that full list and replaces the visible rows, so widening the query brings recipes back without
 * another read. The views' calls are answered from the visible rows alone, and one shared signal
 * reports loading, failure and count together.
 */
#include "app/ui/screens/community/publish/publishchoosermodel.h"

#include "app/database/daos/recipedao.h"
#include "app/database/watchedquery.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace publishchooser {

QList<PickableRecipe> filtered(const QList<PickableRecipe> &recipes, const QString &query)
{
    // For example, "  Pie " becomes "pie" and keeps "Apple Pie".
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return recipes;
    }
    QList<PickableRecipe> kept;
    for (const PickableRecipe &recipe : recipes) {
        if (recipe.title.toLower().contains(needle)) {
            kept.append(recipe);
        }
    }
    return kept;
}

} // namespace publishchooser

PublishChooserModel::PublishChooserModel(QObject *parent) : QAbstractListModel(parent)
{
}

PublishChooserModel::~PublishChooserModel() = default;

void PublishChooserModel::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    // The flag stays set, so changing the services later announces the change but does not read
    // again. A null first value leaves it unset, and the next real services still start the read.
    if (m_services && !m_started) {
        m_started = true;
        // Set before the read starts, so the still empty rows are not reported as "no results"
        // meanwhile.
        m_loading = true;
        Q_EMIT stateChanged();
        read();
    }
}

void PublishChooserModel::setQuery(const QString &query)
{
    if (m_query == query) {
        return;
    }
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

QCoro::Task<> PublishChooserModel::read()
{
    // Lives in the coroutine's own frame, so it can still be asked after the await, when this
    // object may already be destroyed.
    QPointer<PublishChooserModel> guard(this);
    // Stays without a value when the read throws, which keeps a failure apart from a library that
    // answered with no recipes.
    std::optional<QList<Recipe>> recipes;
    try {
        QCoro::Task<QList<Recipe>> reading = RecipeDao::watchAllRecipesGlobal(m_services->options().database).get();
        recipes = co_await std::move(reading);
    } catch (const std::exception &failure) {
        // Touches no member, since this can run before the guard below has been checked.
        diag(u"Community", u"publish picker: "_s + QString::fromUtf8(failure.what()));
    }
    // The picker may have closed while the library answered.
    if (!guard) {
        co_return;
    }
    // Not announced here: refilter() emits stateChanged once the rows are in place, so loading,
    // failure and count change together for the view.
    m_loading = false;
    m_loadFailed = !recipes;
    m_all.clear();
    for (const Recipe &recipe : recipes.value_or(QList<Recipe>())) {
        m_all.append({ .id = recipe.id(),
            .title = recipe.title(),
            .imagePath = recipe.imagePath().value_or(QString()),
            .courseId = recipe.courseId().value_or(QString()),
            .categoryId = recipe.categoryId().value_or(QString()) });
    }
    // Applies whatever query was typed while the read was under way. After a failure it publishes
    // an empty list.
    refilter();
    Q_EMIT loaded();
}

void PublishChooserModel::refilter()
{
    // The rows may only be replaced between the two reset calls; otherwise views would keep
    // indexes into the old list.
    beginResetModel();
    m_rows = publishchooser::filtered(m_all, m_query);
    endResetModel();
    Q_EMIT stateChanged();
}

QString PublishChooserModel::recipeIdAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QString();
}

int PublishChooserModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children. The default, invalid parent
    // gives the total.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PublishChooserModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list before at() is reached, which requires an index in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const publishchooser::PickableRecipe &recipe = m_rows.at(index.row());
    switch (role) {
    case RecipeIdRole:
        return recipe.id;
    case Qt::DisplayRole:
    case TitleRole:
        return recipe.title;
    case ImagePathRole:
        return recipe.imagePath;
    case CourseIdRole:
        return recipe.courseId;
    case CategoryIdRole:
        return recipe.categoryId;
    default:
        return {};
    }
}

QHash<int, QByteArray> PublishChooserModel::roleNames() const
{
    // Replaces the base class's names, so QML delegates see these five; DisplayRole is answered by
    // data() but has no name here.
    return {
        { RecipeIdRole, "recipeId" }, { TitleRole, "title" }, { ImagePathRole, "imagePath" }, { CourseIdRole, "courseId" }, { CategoryIdRole, "categoryId" }
    };
}

} // namespace bw

#include "moc_publishchoosermodel.cpp"
