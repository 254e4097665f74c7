#pragma once

#include "app/database/tables/recipes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class PlannerServices;

// The recipes a planning sheet offers: every recipe not in the trash, most recently updated first,
// watched, and narrowed by the search text (the title in lower case contains the search in lower
// case, untrimmed). Until the first list arrives it counts as empty.
class PlannerRecipeList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY rowsChanged FINAL)
    // One row per recipe shown: { id, title (cleaned), fullTitle, meta ("15m prep • 30m cook"),
    // imagePath, courseId, categoryId }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged FINAL)
    // Nothing to show: "No recipes found" with a search text, else "No recipes yet".
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged FINAL)

public:
    explicit PlannerRecipeList(QObject *parent = nullptr);
    ~PlannerRecipeList() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] QString search() const;
    void setSearch(const QString &search);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString emptyText() const;

    // The recipe of a row shown, if it is still in the list.
    [[nodiscard]] std::optional<Recipe> recipe(const QString &recipeId) const;
    // Whether the watched list has arrived.
    [[nodiscard]] bool loaded() const;

Q_SIGNALS:
    void servicesChanged();
    void rowsChanged();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    void rebuild();

    QPointer<PlannerServices> m_services;
    QMetaObject::Connection m_followed;
    QString m_search;
    QList<Recipe> m_shown;
    QVariantList m_rows;
};

// The meta line of a recipe row: "15m prep • 30m cook", either half alone, or empty.
[[nodiscard]] QString recipeTimesLine(const AppLocalizations &localizations, const Recipe &recipe);

} // namespace bw
