/*
 * Serves the narrow layouts' tabs as a flat list whose rows are fixed at construction. The setters
 * keep the current tab, the badge state and the catalogue, and data() works out each role from
 * them on demand. Each setter therefore has to announce exactly the roles that depend on what it
 * changed, or views keep showing old values. Tabs are identified by their MobileTab value, and
 * rowOf() translates that into a row before a change is announced.
 */
#include "app/ui/shell/mobiletabsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/shellnavigation.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// More leaves the switch and shares the final return, which also covers a value outside the
// enumeration. Without a default label, compilers can warn when a new tab is not handled.
QString tabName(MobileTab tab)
{
    switch (tab) {
    case MobileTab::Home:
        return u"home"_s;
    case MobileTab::Planner:
        return u"planner"_s;
    case MobileTab::Shopping:
        return u"shopping"_s;
    case MobileTab::Community:
        return u"community"_s;
    case MobileTab::More:
        break;
    }
    return u"more"_s;
}

} // namespace

MobileTabsModel::MobileTabsModel(QObject *parent) : QAbstractListModel(parent)
{
    // m_shown is filled only here, so no row is ever inserted or removed later and the model needs
    // no signals for that.
    for (const MobileTab tab : mobileTabs()) {
        // More always shows: its menu reaches the screens that have no tab while its own page is missing.
        if (tab == MobileTab::More || hasBuiltPage(mobileTabInfo(tab).path.toString())) {
            m_shown.append(tab);
        }
    }
}

bool MobileTabsModel::opensMenu(MobileTab tab)
{
    return tab == MobileTab::More && !hasBuiltPage(mobileTabInfo(tab).path.toString());
}

int MobileTabsModel::rowOf(MobileTab tab) const
{
    // A row is not the tab's value: when an earlier tab is left out, those after it move up one. A
    // tab that is not shown gives -1, which callers must test before building an index.
    return static_cast<int>(m_shown.indexOf(tab));
}

MobileTabsModel::~MobileTabsModel() = default;

int MobileTabsModel::rowCount(const QModelIndex &parent) const
{
    // Tabs have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant MobileTabsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const MobileTab tab = m_shown.at(index.row());
    const MobileTabInfo &info = mobileTabInfo(tab);
    const bool shopping = tab == MobileTab::Shopping;
    const QString badge = shopping ? tabBadgeText(m_badgeCount) : QString();
    switch (role) {
    case LabelRole:
        return m_catalogue ? mobileTabLabel(tab, m_catalogue->texts()) : QString();
    case IconRole:
        return info.icon.toString();
    case SelectedIconRole:
        return info.selectedIcon.toString();
    case SelectedRole:
        // Compares the tab's value, not index.row(), because the two differ once a tab is left
        // out.
        return static_cast<int>(tab) == m_currentIndex;
    case TabRole:
        return static_cast<int>(tab);
    case NameRole:
        return tabName(tab);
    case OpensMenuRole:
        return opensMenu(tab);
    case BadgeRole:
        return badge;
    case BadgeFailedRole:
        return shopping && m_badgeFailed;
    case AccessibleNameRole: {
        if (!m_catalogue) {
            return QString();
        }
        const QString label = mobileTabLabel(tab, m_catalogue->texts());
        // A failed count takes precedence over the number, so a stale or zero count is not read
        // out as if it were known.
        if (shopping && m_badgeFailed) {
            return QString(label % u", "_s % m_catalogue->texts().sidebarCountUnavailable());
        }
        // The badge's text only decides whether a number is read; the number itself comes from
        // m_badgeCount. With the label "Shopping" and a visible badge for 3, the result is
        // "Shopping, 3".
        return badge.isEmpty() ? label : label + u", "_s + QString::number(m_badgeCount);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MobileTabsModel::roleNames() const
{
    return {
        { LabelRole, "label" },
        { IconRole, "glyph" },
        { SelectedIconRole, "selectedGlyph" },
        { SelectedRole, "selected" },
        { BadgeRole, "badge" },
        { BadgeFailedRole, "badgeFailed" },
        { AccessibleNameRole, "accessibleName" },
        { TabRole, "tab" },
        { NameRole, "name" },
        { OpensMenuRole, "opensMenu" },
    };
}

void MobileTabsModel::setCatalogue(const Catalogue *catalogue)
{
    // Only these two roles use the catalogue's texts. The range relies on there being at least one
    // row, which the constructor's unconditional More tab provides.
    const auto relabel = [this] { Q_EMIT dataChanged(index(0), index(rowCount() - 1), { LabelRole, AccessibleNameRole }); };
    followCatalogue(m_catalogue, catalogue, this, relabel);
}

void MobileTabsModel::setCurrentIndex(int current)
{
    if (current == m_currentIndex) {
        return;
    }
    const int previous = m_currentIndex;
    m_currentIndex = current;
    // The new value is stored before either signal, so views that read back at once get the right
    // answer. Going from 2 to 4, the row of tab 2 now reports false and that of tab 4 true. A
    // value without a row is kept but announces nothing for itself.
    for (const int tab : { previous, current }) {
        if (const int row = rowOf(static_cast<MobileTab>(tab)); row >= 0) {
            Q_EMIT dataChanged(index(row), index(row), { SelectedRole });
        }
    }
}

void MobileTabsModel::setBadgeCount(int count)
{
    if (count == m_badgeCount) {
        return;
    }
    m_badgeCount = count;
    // The count is kept even when the shopping tab is not shown; there is then no row to refresh.
    if (const int row = rowOf(MobileTab::Shopping); row >= 0) {
        Q_EMIT dataChanged(index(row), index(row), { BadgeRole, AccessibleNameRole });
    }
}

void MobileTabsModel::setBadgeFailed(bool failed)
{
    if (failed == m_badgeFailed) {
        return;
    }
    m_badgeFailed = failed;
    if (const int row = rowOf(MobileTab::Shopping); row >= 0) {
        // BadgeRole is not announced because its text depends on the count alone; the accessible
        // name depends on both.
        Q_EMIT dataChanged(index(row), index(row), { BadgeFailedRole, AccessibleNameRole });
    }
}

} // namespace bw

#include "moc_mobiletabsmodel.cpp"
