#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/ui/shell/shelldestination.h"

namespace bw {

class Catalogue;

// The tabs of the narrow layouts, in their order, for the tab bar and the tab rail: those whose screen
// is built, and more. While the more screen is not built, the more tab opens a menu of the
// destinations that have no tab of their own, so that the narrow layouts reach every screen there is.
// Rows are the tabs shown; the current tab and the tab roles speak of MobileTab values.
// Not final: QML's type registration derives from it.
class MobileTabsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // The tab's name.
        LabelRole = Qt::UserRole + 1,
        // Material icon names for the two states.
        IconRole,
        SelectedIconRole,
        // The tab is the current one.
        SelectedRole,
        // The badge's text, empty when none is shown; only the shopping tab has one.
        BadgeRole,
        // The badge's count could not be read: a mark stands in its place.
        BadgeFailedRole,
        // The name assistive technology reads: the label, then ", " and the count while a badge shows,
        // or that it could not be read.
        AccessibleNameRole,
        // The tab (MobileTab's value).
        TabRole,
        // A name for the robot and for tests: "home", "planner", "shopping", "community", "more".
        NameRole,
        // The tab opens the menu of further destinations instead of a page.
        OpensMenuRole,
    };
    Q_ENUM(Role)

    explicit MobileTabsModel(QObject *parent = nullptr);
    ~MobileTabsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The texts of the labels, followed as their language changes; no labels without one.
    void setCatalogue(const Catalogue *catalogue);
    // The current tab, a MobileTab value.
    void setCurrentIndex(int tab);
    // Whether the tab opens the menu of further destinations rather than its page.
    [[nodiscard]] static bool opensMenu(MobileTab tab);
    void setBadgeCount(int count);
    // Whether the count could not be read; the count is then 0.
    void setBadgeFailed(bool failed);

private:
    [[nodiscard]] int rowOf(MobileTab tab) const;

    QList<MobileTab> m_shown;
    QPointer<const Catalogue> m_catalogue;
    int m_currentIndex = 0;
    int m_badgeCount = 0;
    bool m_badgeFailed = false;
};

} // namespace bw
