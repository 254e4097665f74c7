#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <memory>

namespace bw {

class AppLocalizations;

// The five tabs of the narrow layouts, in their order, for the tab bar and the tab rail.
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
    };
    Q_ENUM(Role)

    explicit MobileTabsModel(QObject *parent = nullptr);
    ~MobileTabsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setLanguage(const QString &language);
    void setCurrentIndex(int index);
    void setBadgeCount(int count);
    // Whether the count could not be read; the count is then 0.
    void setBadgeFailed(bool failed);

private:
    std::unique_ptr<AppLocalizations> m_l10n;
    int m_currentIndex = 0;
    int m_badgeCount = 0;
    bool m_badgeFailed = false;
};

} // namespace bw
