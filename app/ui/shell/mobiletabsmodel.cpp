#include "app/ui/shell/mobiletabsmodel.h"

#include "app/ui/shell/shellcatalogue.h"
#include "app/ui/shell/shellnavigation.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr int shoppingRow = static_cast<int>(MobileTab::Shopping);

} // namespace

MobileTabsModel::MobileTabsModel(QObject *parent) : QAbstractListModel(parent), m_l10n(shellCatalogue({}))
{
}

MobileTabsModel::~MobileTabsModel() = default;

int MobileTabsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mobileTabs().size());
}

QVariant MobileTabsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const MobileTab tab = static_cast<MobileTab>(index.row());
    const MobileTabInfo &info = mobileTabInfo(tab);
    const bool shopping = tab == MobileTab::Shopping;
    const QString badge = shopping ? tabBadgeText(m_badgeCount) : QString();
    switch (role) {
    case LabelRole:
        return mobileTabLabel(tab, *m_l10n);
    case IconRole:
        return info.icon.toString();
    case SelectedIconRole:
        return info.selectedIcon.toString();
    case SelectedRole:
        return index.row() == m_currentIndex;
    case BadgeRole:
        return badge;
    case BadgeFailedRole:
        return shopping && m_badgeFailed;
    case AccessibleNameRole: {
        const QString label = mobileTabLabel(tab, *m_l10n);
        if (shopping && m_badgeFailed) {
            return QString(label % u", "_s % m_l10n->sidebarCountUnavailable());
        }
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
    };
}

void MobileTabsModel::setLanguage(const QString &language)
{
    std::unique_ptr<AppLocalizations> next = shellCatalogue(language);
    if (next->localeName() == m_l10n->localeName()) {
        return;
    }
    m_l10n = std::move(next);
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), { LabelRole, AccessibleNameRole });
}

void MobileTabsModel::setCurrentIndex(int current)
{
    if (current == m_currentIndex) {
        return;
    }
    const int previous = m_currentIndex;
    m_currentIndex = current;
    for (const int row : { previous, current }) {
        if (row >= 0 && row < rowCount()) {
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
    Q_EMIT dataChanged(index(shoppingRow), index(shoppingRow), { BadgeRole, AccessibleNameRole });
}

void MobileTabsModel::setBadgeFailed(bool failed)
{
    if (failed == m_badgeFailed) {
        return;
    }
    m_badgeFailed = failed;
    Q_EMIT dataChanged(index(shoppingRow), index(shoppingRow), { BadgeFailedRole, AccessibleNameRole });
}

} // namespace bw

#include "moc_mobiletabsmodel.cpp"
