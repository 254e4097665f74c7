/*
 * Holds the rows of the home screen's lists and serves them to QML by role. Each model takes a
 * complete new list through setRows(). Most pass it to publishCounted() with a function that gives
 * a row's id; the week days, which are known by their position, compare the rows in place. A role
 * needs both a case in data() and a name in roleNames(), since delegates bind by name.
 */
#include "app/ui/screens/home/homelistmodels.h"

#include "app/router/routepaths.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// An absent value becomes an invalid QVariant, which QML sees as undefined, so that a recipe
// without servings differs from one with an empty text.
QVariant optionalValue(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Keeps a time that was not given apart from one of 0 minutes.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// The list is flat: a valid parent is itself a row, and rows have no children.
int HomeRecipeRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeRecipeRowModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const Recipe &recipe = row->recipe;
    switch (role) {
    case RecipeIdRole:
        return recipe.id();
    case TitleRole:
        return recipe.title();
    case ImagePathRole:
        // A missing picture or id goes out as an empty string rather than undefined, so it can be
        // bound to a string property; servings and times keep the difference.
        return recipe.imagePath().value_or(QString());
    case CourseIdRole:
        return recipe.courseId().value_or(QString());
    case CategoryIdRole:
        return recipe.categoryId().value_or(QString());
    case ServingsRole:
        return optionalValue(recipe.servings());
    case PrepTimeMinutesRole:
        return optionalValue(recipe.prepTimeMinutes());
    case CookTimeMinutesRole:
        return optionalValue(recipe.cookTimeMinutes());
    case IsFavoriteRole:
        return recipe.isFavorite();
    case PinnedRole:
        return row->pinned;
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeRecipeRowModel::roleNames() const
{
    return { { RecipeIdRole, "recipeId" },
        { TitleRole, "title" },
        { ImagePathRole, "imagePath" },
        { CourseIdRole, "courseId" },
        { CategoryIdRole, "categoryId" },
        { ServingsRole, "servings" },
        { PrepTimeMinutesRole, "prepTimeMinutes" },
        { CookTimeMinutesRole, "cookTimeMinutes" },
        { IsFavoriteRole, "isFavorite" },
        { PinnedRole, "pinned" } };
}

int HomeRecipeRowModel::total() const
{
    return static_cast<int>(m_total);
}

// The total never falls below the rows held: 13 rows with the default of -1 give 13, while 13 rows
// with a total of 40 keep 40.
void HomeRecipeRowModel::setRows(const QList<Row> &rows, qint64 total)
{
    // The total is in place before the rows go out, so that a count told reads the new total with it.
    const qint64 totalBefore = std::exchange(m_total, std::max<qint64>(total, rows.size()));
    // Taken before publishing, which brings the new rows into m_rows.
    const qsizetype countBefore = m_rows.size();
    publishCounted(m_rows, rows, [](const Row &row) { return row.recipe.id(); });
    // The total shares countChanged with the row count, and publishing tells a changed row count
    // itself. What remains is a total that moves alone, such as 13 favourites held before and
    // after while all of them go from 40 to 41.
    if (countBefore == m_rows.size() && totalBefore != m_total) {
        Q_EMIT countChanged();
    }
}

int HomeBrowseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeBrowseModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case EntryIdRole:
        return row->chip.id;
    case EmojiRole:
        return row->chip.emoji;
    case NameRole:
        return row->chip.name;
    case CountRole:
        return row->chip.count;
    case RouteRole:
        return row->route;
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeBrowseModel::roleNames() const
{
    return { { EntryIdRole, "entryId" }, { EmojiRole, "emoji" }, { NameRole, "name" }, { CountRole, "count" }, { RouteRole, "route" } };
}

void HomeBrowseModel::setRows(const QList<Row> &rows)
{
    // The chip's id identifies the row, as its name, count and route may differ from one list to
    // the next.
    publishCounted(m_rows, rows, [](const Row &row) { return row.chip.id; });
}

int HomeCookbooksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeCookbooksModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case CookbookIdRole:
        return row->id;
    case NameRole:
        return row->name;
    case ImagePathRole:
        return row->imagePath;
    case SelectedRole:
        return row->selected;
    case EditRouteRole:
        // The route is made from the id on each read, so the row has no second value to keep in
        // step.
        return routepaths::cookbookEdit(row->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeCookbooksModel::roleNames() const
{
    return {
        { CookbookIdRole, "cookbookId" }, { NameRole, "name" }, { ImagePathRole, "imagePath" }, { SelectedRole, "selected" }, { EditRouteRole, "editRoute" }
    };
}

void HomeCookbooksModel::setRows(const QList<Row> &rows)
{
    publishCounted(m_rows, rows, [](const Row &row) { return row.id; });
}

// Reads each role of each row through data(), so the maps carry the same values that delegates
// see, and a role added to roleNames() appears here without further work. The result is a copy: a
// later setRows() leaves it as it is, and an empty model gives an empty list.
QVariantList HomeCookbooksModel::snapshot() const
{
    QVariantList cookbooks;
    const QHash<int, QByteArray> names = roleNames();
    for (int row = 0; row < count(); ++row) {
        QVariantMap entry;
        for (auto name = names.cbegin(); name != names.cend(); ++name) {
            entry.insert(QString::fromLatin1(name.value()), data(index(row), name.key()));
        }
        cookbooks.append(entry);
    }
    return cookbooks;
}

HomeWeekDaysModel::HomeWeekDaysModel(QObject *parent) : QAbstractListModel(parent)
{
}

int HomeWeekDaysModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeWeekDaysModel::data(const QModelIndex &index, int role) const
{
    // at() requires a row within the list, so an index past the end is answered here first.
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case DayIndexRole:
        return index.row();
    case DateRole:
        return row.date;
    case IsTodayRole:
        return row.today;
    case SelectedRole:
        return row.selected;
    case ColumnLabelRole:
        return row.columnLabel;
    case DayNumberRole:
        return row.date.day();
    case CellWeekdayRole:
        return row.cellWeekday;
    case AccessibleLabelRole:
        return row.accessibleLabel;
    case MealCountRole:
        return row.mealCount;
    case DotsRole:
        // The dots, the empty flag and the extra text are worked out from mealCount on each read
        // and so cannot disagree with it: 3 meals give three dots, not empty and "+1".
        return home::dayDots(row.mealCount);
    case EmptyRole:
        return row.mealCount == 0;
    case ChipsRole:
        return row.chips;
    case MoreTextRole:
        return home::moreChipsText(row.mealCount);
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeWeekDaysModel::roleNames() const
{
    return { { DayIndexRole, "dayIndex" },
        { DateRole, "date" },
        { IsTodayRole, "isToday" },
        { SelectedRole, "selected" },
        { ColumnLabelRole, "columnLabel" },
        { DayNumberRole, "dayNumber" },
        { CellWeekdayRole, "cellWeekday" },
        { AccessibleLabelRole, "accessibleLabel" },
        { MealCountRole, "mealCount" },
        { DotsRole, "dots" },
        { EmptyRole, "empty" },
        { ChipsRole, "chips" },
        { MoreTextRole, "moreText" } };
}

void HomeWeekDaysModel::setRows(const QList<Row> &rows)
{
    // A different number of rows, as when the first days arrive in the empty model, resets
    // everything. With an equal number the views keep their delegates, and only the rows that
    // differ are replaced.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (!(rows.at(row) == m_rows.at(row))) {
            m_rows[row] = rows.at(row);
            // Sent after the row is stored, because views read data() again in answer. No roles
            // are listed, which means that all may have changed. Moving the selection from the
            // first day to the third sends two signals, one for each of these rows.
            Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)));
        }
    }
}

int HomeMealRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeMealRowsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case EntryIdRole:
        return row->entryId;
    case TitleRole:
        return row->title;
    case TypeLabelRole:
        return row->typeLabel;
    case ColorRole:
        return row->color;
    case HasRecipeRole:
        // A planned meal need not have a recipe. The recipe roles below then give empty strings,
        // and this flag tells such a meal from one whose recipe merely has no picture or category.
        return row->recipe.has_value();
    case RouteRole:
        return row->route;
    case RecipeIdRole:
        return row->recipe ? row->recipe->id() : QString();
    case RecipeTitleRole:
        return row->recipe ? row->recipe->title() : QString();
    case ImagePathRole:
        return row->recipe ? row->recipe->imagePath().value_or(QString()) : QString();
    case CourseIdRole:
        return row->recipe ? row->recipe->courseId().value_or(QString()) : QString();
    case CategoryIdRole:
        return row->recipe ? row->recipe->categoryId().value_or(QString()) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeMealRowsModel::roleNames() const
{
    return { { EntryIdRole, "entryId" },
        { TitleRole, "title" },
        { TypeLabelRole, "typeLabel" },
        { ColorRole, "color" },
        { HasRecipeRole, "hasRecipe" },
        { RouteRole, "route" },
        { RecipeIdRole, "recipeId" },
        { RecipeTitleRole, "recipeTitle" },
        { ImagePathRole, "imagePath" },
        { CourseIdRole, "courseId" },
        { CategoryIdRole, "categoryId" } };
}

void HomeMealRowsModel::setRows(const QList<Row> &rows)
{
    // The entry's id is the key rather than the recipe's: two meals of a day can share a recipe,
    // and a custom meal may have none.
    publishCounted(m_rows, rows, [](const Row &row) { return row.entryId; });
}

int HomeShoppingItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant HomeShoppingItemsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case ItemIdRole:
        return row->id;
    case NameRole:
        return row->name;
    case DetailRole:
        return row->detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeShoppingItemsModel::roleNames() const
{
    return { { ItemIdRole, "itemId" }, { NameRole, "name" }, { DetailRole, "detail" } };
}

void HomeShoppingItemsModel::setRows(const QList<Row> &rows)
{
    // Items are known by id, since two of them can have the same name.
    publishCounted(m_rows, rows, [](const Row &row) { return row.id; });
}

} // namespace bw
