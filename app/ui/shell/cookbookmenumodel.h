#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace bw {

// Declared only: the sidebar's header reaches every QML-facing file of the shell, and the cookbook's
// record is for the files that fill or read the list.
class Cookbook;

// The cookbooks of the sidebar's switcher menu, in the order the list gives them (by name).
// Not final: QML's type registration derives from it.
class CookbookMenuModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        CookbookIdRole = Qt::UserRole + 1,
        NameRole,
        // The cookbook's own picture as a file address, or empty when it has none or the file is missing.
        ImageRole,
        // The cookbook is the selected one.
        SelectedRole,
    };
    Q_ENUM(Role)

    // Tells whether a local file exists.
    using FileExists = std::function<bool(const QString &path)>;

    explicit CookbookMenuModel(FileExists fileExists, QObject *parent = nullptr);
    ~CookbookMenuModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the list, row by row where the ids stay in place.
    void setCookbooks(const QList<Cookbook> &cookbooks);
    void setSelectedId(const QString &cookbookId);

    [[nodiscard]] const QList<Cookbook> &cookbooks() const;
    // The picture of a cookbook, as ImageRole gives it.
    [[nodiscard]] QUrl imageOf(const Cookbook &cookbook) const;

private:
    FileExists m_fileExists;
    QList<Cookbook> m_cookbooks;
    QString m_selectedId;
};

} // namespace bw
