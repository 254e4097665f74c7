/*
 * Serves the cookbooks and the selected id as a flat list for a menu. Rows are updated in place
 * while the ids keep their order, and the selection is kept apart from the list, so either can be
 * set first.
 */
#include "app/ui/shell/cookbookmenumodel.h"

#include "app/database/tables/cookbooks.h"

#include <utility>

namespace bw {

CookbookMenuModel::CookbookMenuModel(FileExists fileExists, QObject *parent) : QAbstractListModel(parent), m_fileExists(std::move(fileExists))
{
}

// Defined here because the header only declares Cookbook, and destroying the list needs the
// complete type.
CookbookMenuModel::~CookbookMenuModel() = default;

int CookbookMenuModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_cookbooks.size());
}

QVariant CookbookMenuModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list, which at() below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Cookbook &cookbook = m_cookbooks.at(index.row());
    switch (role) {
    case CookbookIdRole:
        return cookbook.id();
    case NameRole:
        return cookbook.name();
    case ImageRole:
        return imageOf(cookbook);
    case SelectedRole:
        return cookbook.id() == m_selectedId;
    default:
        return {};
    }
}

QHash<int, QByteArray> CookbookMenuModel::roleNames() const
{
    return { { CookbookIdRole, "cookbookId" }, { NameRole, "name" }, { ImageRole, "image" }, { SelectedRole, "selected" } };
}

void CookbookMenuModel::setCookbooks(const QList<Cookbook> &cookbooks)
{
    const auto sameIds = [&] {
        if (cookbooks.size() != m_cookbooks.size()) {
            return false;
        }
        for (qsizetype i = 0; i < cookbooks.size(); ++i) {
            if (cookbooks.at(i).id() != m_cookbooks.at(i).id()) {
                return false;
            }
        }
        return true;
    };
    // Compares ids by position. [a, b] becoming [b, a] or [a, b, c] resets the model; a renamed b
    // in [a, b] changes row 1 alone, and the view keeps its place.
    if (!sameIds()) {
        beginResetModel();
        m_cookbooks = cookbooks;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < cookbooks.size(); ++i) {
        if (!(cookbooks.at(i) == m_cookbooks.at(i))) {
            m_cookbooks[i] = cookbooks.at(i);
            Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)), { NameRole, ImageRole });
        }
    }
}

void CookbookMenuModel::setSelectedId(const QString &cookbookId)
{
    if (cookbookId == m_selectedId) {
        return;
    }
    m_selectedId = cookbookId;
    // An empty list has no first or last row to report.
    if (!m_cookbooks.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), { SelectedRole });
    }
}

const QList<Cookbook> &CookbookMenuModel::cookbooks() const
{
    return m_cookbooks;
}

QUrl CookbookMenuModel::imageOf(const Cookbook &cookbook) const
{
    const QString path = cookbook.imagePath().value_or(QString());
    // The empty path is sorted out first, so the callback is asked only about real paths.
    if (path.isEmpty() || !m_fileExists(path)) {
        return {};
    }
    return QUrl::fromLocalFile(path);
}

} // namespace bw

#include "moc_cookbookmenumodel.cpp"
