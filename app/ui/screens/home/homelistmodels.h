#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/models/countedlistmodel.h"
#include "app/ui/screens/home/homerules.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace bw {

// A row of recipe cards (jump back in, favourites): the recipes in the list's order. count is the rows
// held (at most 13 favourites are read).
class HomeRecipeRowModel : public bw::CountedListModel
{
    Q_OBJECT
    // How many the whole list holds: for the favourites every favourite, which the chip and "See all"
    // count; for jump back in the rows held.
    Q_PROPERTY(int total READ total NOTIFY countChanged FINAL)

public:
    enum Role {
        RecipeIdRole = Qt::UserRole + 1,
        TitleRole,
        ImagePathRole,
        CourseIdRole,
        CategoryIdRole,
        ServingsRole,
        PrepTimeMinutesRole,
        CookTimeMinutesRole,
        IsFavoriteRole,
        // A jump-back-in recipe that came from the pinned recipes ("Pinned" badge).
        PinnedRole,
    };

    struct Row
    {
        Recipe recipe;
        bool pinned = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int total() const;
    // Below the rows' count the total is taken as the count.
    void setRows(const QList<Row> &rows, qint64 total = -1);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }

private:
    QList<Row> m_rows;
    qint64 m_total = 0;
};

// Browse chips: roles entryId, emoji, name, count, route (the "/recipes?..." of the chip).
class HomeBrowseModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        EmojiRole,
        NameRole,
        CountRole,
        RouteRole,
    };

    struct Row
    {
        home::BrowseChip chip;
        QString route;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }

private:
    QList<Row> m_rows;
};

// Every cookbook by name: roles cookbookId, name, imagePath, selected, editRoute ("/cookbook/<id>/edit").
class HomeCookbooksModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        CookbookIdRole = Qt::UserRole + 1,
        NameRole,
        ImagePathRole,
        SelectedRole,
        EditRouteRole,
    };

    struct Row
    {
        QString id;
        QString name;
        QString imagePath;
        bool selected = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }
    // The rows as they are now, each a map with the role names: what the cookbook picker reads once
    // when it opens.
    [[nodiscard]] QVariantList snapshot() const;

private:
    QList<Row> m_rows;
};

// The seven days from today. Roles:
// - dayIndex (0 today … 6), date (QDate), isToday, selected (the mobile panel's chosen day);
// - columnLabel: the desktop column's "TODAY" or weekday upper-cased; dayNumber (the day of the month);
// - cellWeekday: the mobile cell's weekday, at most 3 characters; accessibleLabel ("Thursday, December 10");
// - mealCount, dots (min(count, 3)), empty (no meal);
// - chips: the desktop column's first two meals, each a map { title, tooltip, route, color, hasRecipe };
// - moreText: "+1" for one more meal than the chips, else "".
class HomeWeekDaysModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DayIndexRole = Qt::UserRole + 1,
        DateRole,
        IsTodayRole,
        SelectedRole,
        ColumnLabelRole,
        DayNumberRole,
        CellWeekdayRole,
        AccessibleLabelRole,
        MealCountRole,
        DotsRole,
        EmptyRole,
        ChipsRole,
        MoreTextRole,
    };

    struct Row
    {
        QDate date;
        bool today = false;
        bool selected = false;
        QString columnLabel;
        QString cellWeekday;
        QString accessibleLabel;
        int mealCount = 0;
        QVariantList chips;

        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit HomeWeekDaysModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Seven rows; a row that differs is told as changed.
    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }

private:
    QList<Row> m_rows;
};

// The meals of the mobile panel's chosen day, in stream order. Roles: entryId, title (recipe title,
// custom meal, name, else the type's label), typeLabel (the type's label upper-cased), color, hasRecipe,
// route (the recipe's, "/recipe/<id>?servings=6"; empty without a recipe), recipeId, recipeTitle,
// imagePath, courseId, categoryId (for RecipeImage).
class HomeMealRowsModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        TitleRole,
        TypeLabelRole,
        ColorRole,
        HasRecipeRole,
        RouteRole,
        RecipeIdRole,
        RecipeTitleRole,
        ImagePathRole,
        CourseIdRole,
        CategoryIdRole,
    };

    struct Row
    {
        QString entryId;
        QString title;
        QString typeLabel;
        QColor color;
        QString route;
        std::optional<Recipe> recipe;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }

private:
    QList<Row> m_rows;
};

// Open shopping items: roles itemId, name (as stored), detail (quantity and unit, see glanceItemDetail).
class HomeShoppingItemsModel : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        NameRole,
        DetailRole,
    };

    struct Row
    {
        QString id;
        QString name;
        QString detail;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }

private:
    QList<Row> m_rows;
};

} // namespace bw
