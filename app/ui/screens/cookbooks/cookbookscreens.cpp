/*
 * Gives the cookbook screens one shared set of options and passes on changes of the selected
 * cookbook. Update checks go to the community service, while a request to share only becomes a
 * signal.
 */
#include "app/ui/screens/cookbooks/cookbookscreens.h"

#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"

namespace bw {

CookbookScreens::CookbookScreens(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    // The selected id and the selected row can change separately, and both properties depend on
    // them, so either one signals.
    connect(&m_options.selection.selectedCookbook(), &ObservableStateBase::changed, this, &CookbookScreens::selectedCookbookChanged);
    connect(&m_options.selection, &CookbookSelection::selectedIdChanged, this, &CookbookScreens::selectedCookbookChanged);
}

CookbookScreens::~CookbookScreens() = default;

QString CookbookScreens::selectedCookbookId() const
{
    return m_options.selection.selectedId();
}

bool CookbookScreens::selectedCookbookHasUpdate() const
{
    const std::optional<std::optional<Cookbook>> &row = m_options.selection.selectedCookbook().value();
    // The outer optional is empty before a value is there, the inner one when there is no such
    // cookbook. Comparing the ids keeps a row of the previous selection from showing its update
    // under the new one.
    return row && *row && (*row)->id() == m_options.selection.selectedId() && (*row)->communityUpdateVersion().has_value();
}

QCoro::Task<> CookbookScreens::checkForUpdates()
{
    if (!m_options.communityUpdates) {
        co_return;
    }
    QCoro::Task<std::optional<int>> checking = m_options.communityUpdates->checkAll(&m_options.databases.database(), true);
    co_await std::move(checking);
}

void CookbookScreens::shareCookbook(const QString &cookbookId, const QString &name, const QRectF &anchor)
{
    Q_EMIT shareCookbookRequested(cookbookId, name, anchor);
}

} // namespace bw

#include "moc_cookbookscreens.cpp"
