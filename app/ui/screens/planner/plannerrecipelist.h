#pragma once

#include "app/database/daos/recipedao.h"
#include "app/models/keyedlistmodel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;
class PlannerServices;

// The recipes a planning sheet offers: every recipe not in the trash, most recently updated first,
// narrowed by the search text (the title in lower case contains the search in lower case, untrimmed),
// handed to the view a page at a time as it scrolls (canFetchMore / fetchMore), so a library of
// 100,000 recipes never becomes one list in memory. After a committed change of the recipes the rows
// loaded so far are read again and go out as row signals, as does a new search's first page. Until
// the first page arrives it counts as empty.
// The base is named with its namespace for the QML type registration, which does not look it up.
class PlannerRecipeList : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
    // Nothing to show: "No recipes found" with a search text, else "No recipes yet".
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged FINAL)

public:
    enum Role {
        // One row per recipe shown: { id, title (cleaned), fullTitle, meta ("15m prep • 30m cook"),
        // imagePath, courseId, categoryId }.
        RowRole = Qt::UserRole + 1,
    };

    static constexpr int pageSize = 50;

    explicit PlannerRecipeList(QObject *parent = nullptr);
    ~PlannerRecipeList() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] QString search() const;
    void setSearch(const QString &search);
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString emptyText() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = RowRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    // The recipe of a row loaded, if it is still in the list.
    [[nodiscard]] std::optional<Recipe> recipe(const QString &recipeId) const;
    // Whether the first page of the search shown has arrived.
    [[nodiscard]] bool loaded() const;

    using PageRead = std::function<QList<Recipe>(Executor &)>;

Q_SIGNALS:
    void servicesChanged();
    void searchChanged();
    void rowsChanged();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] QVariantMap rowOf(const Recipe &recipe) const;
    // Reads the first page of the search anew.
    void restart();
    void onTablesChanged(const QSet<QString> &tables);
    // Runs the read on the worker and hands the rows to apply, unless a newer search came meanwhile.
    QCoro::Task<> readRows(quint64 generation, PageRead read, void (PlannerRecipeList::*apply)(QList<Recipe>));
    void appendPage(QList<Recipe> page);
    void replaceRows(QList<Recipe> rows);

    QPointer<PlannerServices> m_services;
    QMetaObject::Connection m_databaseChanges;
    QString m_search;
    QList<Recipe> m_rows;
    // Counts the searches started, so a read of an earlier one is dropped.
    quint64 m_generation = 0;
    // How many rows the read of the first rows running asked for.
    qsizetype m_asked = pageSize;
    bool m_reading = false;
    bool m_stale = false;
    bool m_loaded = false;
    bool m_exhausted = true;
};

// The meta line of a recipe row: "15m prep • 30m cook", either half alone, or empty.
[[nodiscard]] QString recipeTimesLine(const AppLocalizations &localizations, const Recipe &recipe);

} // namespace bw
