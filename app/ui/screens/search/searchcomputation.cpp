#include "app/ui/screens/search/searchcomputation.h"

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

bool isAscii(QByteArrayView utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A stored value as text: texts as they are, numbers written out, NULL and blobs none.
std::optional<QString> searchOptionalText(const Statement &row, int column)
{
    switch (row.columnType(column)) {
    case SqlValue::Type::Text: {
        // Most stored texts are ASCII, which needs neither SQLite's conversion nor a second copy.
        const QByteArrayView utf8 = row.columnUtf8View(column);
        if (isAscii(utf8)) {
            return QLatin1StringView(utf8.data(), utf8.size()).toString();
        }
        return row.columnTextView(column).toString();
    }
    case SqlValue::Type::Integer:
    case SqlValue::Type::Real:
        return row.column(column).toDisplayString();
    case SqlValue::Type::Null:
    case SqlValue::Type::Blob:
        break;
    }
    return std::nullopt;
}

// The texts that many recipes hold alike, since a library has a few cookbooks, courses and categories:
// each is made once and shared by every recipe that holds it.
class SharedTexts
{
public:
    std::optional<QString> text(const Statement &row, int column)
    {
        if (row.columnType(column) != SqlValue::Type::Text) {
            return searchOptionalText(row, column);
        }
        const QByteArrayView utf8 = row.columnUtf8View(column);
        // A key over SQLite's bytes: looking up copies nothing.
        const auto found = m_texts.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (found != m_texts.cend()) {
            return *found;
        }
        // Copied first: making the text may convert the column, which frees the bytes.
        QByteArray key = utf8.toByteArray();
        const QString text = *searchOptionalText(row, column);
        m_texts.insert(std::move(key), text);
        return text;
    }

private:
    QHash<QByteArray, QString> m_texts;
};

QString searchColumnText(const Statement &row, int column)
{
    return searchOptionalText(row, column).value_or(QString());
}

// Numbers are read as one value, which asks SQLite for the column's type once rather than twice.
std::optional<qint64> searchOptionalInteger(const Statement &row, int column)
{
    const SqlValue stored = row.column(column);
    if (stored.type() != SqlValue::Type::Integer && stored.type() != SqlValue::Type::Real) {
        return std::nullopt;
    }
    return stored.toInteger();
}

bool searchFlag(const Statement &row, int column)
{
    const std::optional<qint64> stored = searchOptionalInteger(row, column);
    return stored && *stored == 1;
}

// Times are stored as whole seconds; anything else (NULL, an empty text) counts as no time.
std::optional<qint64> searchOptionalTime(const Statement &row, int column)
{
    const SqlValue stored = row.column(column);
    if (stored.type() != SqlValue::Type::Integer) {
        return std::nullopt;
    }
    return stored.toInteger();
}

std::optional<QDateTime> localTime(const std::optional<qint64> &seconds)
{
    if (!seconds) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*seconds * 1000, Qt::LocalTime);
}

QString utf8Text(QByteArrayView utf8)
{
    // Ingredient names are nearly always ASCII, which needs no decoding.
    if (isAscii(utf8)) {
        return QLatin1StringView(utf8.data(), utf8.size()).toString();
    }
    return QString::fromUtf8(utf8);
}

// The columns of a recipe row, in the order recipeRowOf reads them from its first column on.
constexpr QStringView recipeColumns = u"rowid, id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, "
                                      u"image_path, course_id, category_id, rating, is_favorite, is_pinned, last_viewed_at, created_at, updated_at";
constexpr int recipeColumnCount = 18;

constexpr QStringView liveRecipe = u"(deleted_at IS NULL OR deleted_at = '')";

SearchRecipeRow recipeRowOf(const Statement &row, SharedTexts &shared)
{
    return {
        .rowId = row.column(0).toInteger(),
        .id = searchColumnText(row, 1),
        .cookbookId = shared.text(row, 2).value_or(QString()),
        .title = searchColumnText(row, 3),
        .description = searchOptionalText(row, 4),
        .servings = searchOptionalText(row, 5),
        .prepTimeMinutes = searchOptionalInteger(row, 6),
        .cookTimeMinutes = searchOptionalInteger(row, 7),
        .sourceUrl = searchOptionalText(row, 8),
        .imagePath = searchOptionalText(row, 9),
        .courseId = shared.text(row, 10),
        .categoryId = shared.text(row, 11),
        .rating = searchOptionalInteger(row, 12),
        .isFavorite = searchFlag(row, 13),
        .isPinned = searchFlag(row, 14),
        .lastViewedAt = searchOptionalTime(row, 15),
        .createdAt = searchOptionalTime(row, 16),
        .updatedAt = searchOptionalTime(row, 17),
        .ingredientNames = {},
    };
}

// An ingredient row's position: a missing one counts as the first.
qint64 ingredientPosition(const Statement &row, int column)
{
    const SqlValue stored = row.column(column);
    return stored.isNull() ? 0 : stored.toInteger();
}

// An ingredient row's name as SQLite holds it: a name that is no text counts as an empty name.
QByteArrayView ingredientName(const Statement &row, int column)
{
    return row.columnType(column) == SqlValue::Type::Text ? row.columnUtf8View(column) : QByteArrayView();
}

QString rowIdList(const QList<qint64> &rowIds)
{
    QStringList numbers;
    numbers.reserve(rowIds.size());
    for (const qint64 rowId : rowIds) {
        numbers.append(QString::number(rowId));
    }
    return u'[' % numbers.join(u',') % u']';
}

// Reads the whole library. Each ingredient row of a live recipe is handed to the rows reader, when
// there is one, in rowid order with the rowid of its recipe.
SearchRows readWholeLibrary(Executor &executor, const std::function<void(qint64 rowId, qint64 recipeRowId)> &ingredientRows)
{
    SearchRows rows;
    SharedTexts shared;
    executor.forEachRow(u"SELECT "_s % recipeColumns % u" FROM recipes WHERE "_s % liveRecipe, {}, [&rows, &shared](const Statement &row) {
        rows.recipes.append(recipeRowOf(row, shared));
    });

    // The ingredient rows are read as they lie, in no order and without a join: ordering them by recipe
    // and position costs SQLite a look-up of every row, which is most of a search's time. Each name is
    // kept as the bytes SQLite holds, all in one buffer; a recipe's rows mostly lie together and in
    // position order, so their bytes joined by separators are one stretch of the buffer, made into the
    // recipe's text in one conversion. Only when some row lies out of that order are the rows put in
    // order by recipe and position (rows of equal position keep the order in which they were read).
    // Rows of recipes in the trash find no live recipe and are passed over.
    // Keyed by the read ids themselves, which stay where they are while only the names are set.
    QHash<QStringView, qsizetype> indexById;
    indexById.reserve(rows.recipes.size());
    for (qsizetype index = 0; index < rows.recipes.size(); ++index) {
        indexById.insert(rows.recipes.at(index).id, index);
    }
    // One row as read. Each name's bytes follow the bytes of the row read before it, each name ended by
    // a separator, so where a name starts is the sum of the sizes before it.
    struct NameRow
    {
        qint64 position = 0;
        qint32 recipe = 0;
        qint32 size = 0;
    };
    // A list of plain values grows by reallocating, which moves its pages rather than copying them.
    QList<NameRow> nameRows;
    QByteArray names;
    // Per recipe the place of its last row in nameRows, -1 before its first.
    std::vector<qsizetype> lastRow(std::size_t(rows.recipes.size()), -1);
    bool inOrder = true;
    QByteArray currentId;
    qsizetype current = -1;
    bool started = false;
    executor.forEachRow(u"SELECT rowid, recipe_id, sort_order, name FROM ingredients"_s, {}, [&](const Statement &row) {
        const QByteArrayView recipeId = row.columnUtf8View(1);
        if (!started || recipeId != currentId) {
            started = true;
            currentId = recipeId.toByteArray();
            current = indexById.value(utf8Text(currentId), -1);
        }
        if (current < 0) {
            return;
        }
        if (ingredientRows) {
            ingredientRows(row.column(0).toInteger(), rows.recipes.at(current).rowId);
        }
        const qint64 position = ingredientPosition(row, 2);
        qsizetype &last = lastRow[std::size_t(current)];
        // In order: the recipe's previous row is the row just before, at no later position.
        if (last >= 0 && (last + 1 != nameRows.size() || position < nameRows.at(last).position)) {
            inOrder = false;
        }
        const QByteArrayView name = ingredientName(row, 3);
        last = nameRows.size();
        nameRows.append({ .position = position, .recipe = qint32(current), .size = qint32(name.size()) });
        names.append(name);
        names.append('\0');
    });
    if (nameRows.empty()) {
        return rows;
    }
    if (inOrder) {
        // Each recipe's rows are one run of nameRows, its names with their separators one stretch of
        // the buffer.
        qsizetype runStart = 0;
        qsizetype start = 0;
        for (qsizetype place = 0; place < nameRows.size(); ++place) {
            const NameRow &nameRow = nameRows.at(place);
            if (place + 1 == nameRows.size() || nameRows.at(place + 1).recipe != nameRow.recipe) {
                rows.recipes[nameRow.recipe].ingredientNames = utf8Text(QByteArrayView(names).sliced(runStart, start + nameRow.size - runStart));
                runStart = start + nameRow.size + 1;
            }
            start += nameRow.size + 1;
        }
        return rows;
    }
    std::vector<qsizetype> starts(std::size_t(nameRows.size()));
    qsizetype start = 0;
    for (qsizetype place = 0; place < nameRows.size(); ++place) {
        starts[std::size_t(place)] = start;
        start += nameRows.at(place).size + 1;
    }
    std::vector<qsizetype> order(std::size_t(nameRows.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&nameRows](qsizetype a, qsizetype b) {
        return std::tie(nameRows.at(a).recipe, nameRows.at(a).position) < std::tie(nameRows.at(b).recipe, nameRows.at(b).position);
    });
    QByteArray joined;
    for (std::size_t place = 0; place < order.size(); ++place) {
        const NameRow &nameRow = nameRows.at(order[place]);
        if (place > 0 && nameRows.at(order[place - 1]).recipe == nameRow.recipe) {
            joined.append('\0');
        }
        joined.append(QByteArrayView(names).sliced(starts[std::size_t(order[place])], nameRow.size));
        if (place + 1 == order.size() || nameRows.at(order[place + 1]).recipe != nameRow.recipe) {
            rows.recipes[nameRow.recipe].ingredientNames = utf8Text(joined);
            joined.clear();
        }
    }
    return rows;
}

} // namespace

SearchRows readSearchRows(Executor &executor)
{
    return readWholeLibrary(executor, {});
}

SearchRows SearchRowFeed::read(Executor &executor)
{
    const QString recipes = RecipesTable::name();
    const QString ingredients = IngredientsTable::name();
    std::optional<QList<qint64>> changedRecipes;
    std::optional<QList<qint64>> changedIngredients;
    if (m_current) {
        changedRecipes = executor.rowsChangedSince(recipes, m_mark);
        changedIngredients = executor.rowsChangedSince(ingredients, m_mark);
    }
    // A failure halfway leaves what was read unknown: the next read starts over. The reads change
    // nothing, so the mark taken before them holds after them.
    m_current = false;
    const RowChangeMark mark = executor.rowChangeMark(recipes);
    (void)executor.rowChangeMark(ingredients);
    SearchRows rows = changedRecipes && changedIngredients ? readChanged(executor, *changedRecipes, *changedIngredients) : readAll(executor);
    m_mark = mark;
    m_current = true;
    return rows;
}

SearchRows SearchRowFeed::readAll(Executor &executor)
{
    m_runs.clear();
    SearchRows rows = readWholeLibrary(executor, [this](qint64 rowId, qint64 recipeRowId) {
        if (!m_runs.empty() && m_runs.back().recipeRowId == recipeRowId && m_runs.back().last + 1 == rowId) {
            m_runs.back().last = rowId;
        } else {
            m_runs.push_back({ .first = rowId, .last = rowId, .recipeRowId = recipeRowId });
        }
    });
    // The rows lie in rowid order, so the stretches do too but for a file that SQLite gave rowids out
    // of order (after the greatest one was taken).
    if (!std::ranges::is_sorted(m_runs, {}, &IngredientRun::first)) {
        std::ranges::sort(m_runs, {}, &IngredientRun::first);
    }
    return rows;
}

SearchRows SearchRowFeed::readChanged(Executor &executor, const QList<qint64> &recipes, const QList<qint64> &ingredients)
{
    SearchRows rows;
    rows.whole = false;
    if (recipes.isEmpty() && ingredients.isEmpty()) {
        return rows;
    }
    // The changed recipes are those whose rows changed, those whose ingredient rows are theirs now and
    // those that a changed ingredient row belonged to when it was last read.
    QSet<qint64> affected(recipes.cbegin(), recipes.cend());
    for (const qint64 ingredient : ingredients) {
        if (const std::optional<qint64> recipe = recipeOfIngredient(ingredient)) {
            affected.insert(*recipe);
        }
    }
    SharedTexts shared;
    QList<qint64> liveRowIds;
    QHash<QString, qsizetype> indexById;
    executor.forEachRow(u"SELECT "_s % recipeColumns % u", "_s % liveRecipe
            % u" FROM recipes WHERE rowid IN (SELECT value FROM json_each(?)) "
              u"OR id IN (SELECT recipe_id FROM ingredients WHERE rowid IN (SELECT value FROM json_each(?)))"_s,
        { rowIdList(QList<qint64>(affected.cbegin(), affected.cend())), rowIdList(ingredients) },
        [&](const Statement &row) {
            SearchRecipeRow recipe = recipeRowOf(row, shared);
            affected.insert(recipe.rowId);
            if (row.column(recipeColumnCount).toInteger() == 0) {
                return;
            }
            liveRowIds.append(recipe.rowId);
            indexById.insert(recipe.id, rows.recipes.size());
            rows.recipes.append(std::move(recipe));
        });
    // The others are in the trash or no more.
    const QSet<qint64> live(liveRowIds.cbegin(), liveRowIds.cend());
    for (const qint64 rowId : std::as_const(affected)) {
        if (!live.contains(rowId)) {
            rows.goneRowIds.append(rowId);
        }
    }
    std::erase_if(m_runs, [&affected](const IngredientRun &run) { return affected.contains(run.recipeRowId); });
    if (liveRowIds.isEmpty()) {
        return rows;
    }

    struct NameRow
    {
        qint64 position = 0;
        qint64 rowId = 0;
        QByteArray name;
    };
    std::vector<std::vector<NameRow>> names(std::size_t(rows.recipes.size()));
    std::vector<IngredientRow> ingredientRows;
    executor.forEachRow(u"SELECT rowid, recipe_id, sort_order, name FROM ingredients "
                        u"WHERE recipe_id IN (SELECT id FROM recipes WHERE rowid IN (SELECT value FROM json_each(?)))"_s,
        { rowIdList(liveRowIds) },
        [&](const Statement &row) {
            const qsizetype recipe = indexById.value(utf8Text(row.columnUtf8View(1)), -1);
            if (recipe < 0) {
                return;
            }
            const qint64 rowId = row.column(0).toInteger();
            names[std::size_t(recipe)].push_back({ .position = ingredientPosition(row, 2), .rowId = rowId, .name = ingredientName(row, 3).toByteArray() });
            ingredientRows.push_back({ .rowId = rowId, .recipeRowId = rows.recipes.at(recipe).rowId });
        });
    // As the read of the whole library joins them: in position order, rows of one position in the
    // order a plain scan finds them, which is rowid order.
    for (std::size_t recipe = 0; recipe < names.size(); ++recipe) {
        std::vector<NameRow> &ofRecipe = names[recipe];
        if (ofRecipe.empty()) {
            continue;
        }
        std::ranges::sort(ofRecipe, [](const NameRow &a, const NameRow &b) { return std::tie(a.position, a.rowId) < std::tie(b.position, b.rowId); });
        QByteArray joined;
        for (const NameRow &name : ofRecipe) {
            if (&name != &ofRecipe.front()) {
                joined.append('\0');
            }
            joined.append(name.name);
        }
        rows.recipes[qsizetype(recipe)].ingredientNames = utf8Text(joined);
    }
    noteRuns(std::move(ingredientRows));
    return rows;
}

void SearchRowFeed::noteRuns(std::vector<IngredientRow> rows)
{
    std::ranges::sort(rows, {}, &IngredientRow::rowId);
    const std::size_t kept = m_runs.size();
    for (const IngredientRow &row : rows) {
        if (m_runs.size() > kept && m_runs.back().recipeRowId == row.recipeRowId && m_runs.back().last + 1 == row.rowId) {
            m_runs.back().last = row.rowId;
        } else {
            m_runs.push_back({ .first = row.rowId, .last = row.rowId, .recipeRowId = row.recipeRowId });
        }
    }
    const auto byFirst = [](const IngredientRun &a, const IngredientRun &b) { return a.first < b.first; };
    std::inplace_merge(m_runs.begin(), m_runs.begin() + qsizetype(kept), m_runs.end(), byFirst);
}

std::optional<qint64> SearchRowFeed::recipeOfIngredient(qint64 rowId) const
{
    const auto after = std::ranges::upper_bound(m_runs, rowId, {}, &IngredientRun::first);
    if (after == m_runs.begin() || std::prev(after)->last < rowId) {
        return std::nullopt;
    }
    return std::prev(after)->recipeRowId;
}

QString searchText(const QString &query)
{
    return foldAccents(query.trimmed());
}

Recipe searchRowToRecipe(const SearchRecipeRow &row, const QDateTime &now)
{
    Recipe::Fields fields;
    fields.id = row.id;
    fields.cookbookId = row.cookbookId;
    fields.title = row.title;
    fields.description = row.description;
    fields.servings = row.servings;
    fields.prepTimeMinutes = row.prepTimeMinutes;
    fields.cookTimeMinutes = row.cookTimeMinutes;
    fields.sourceUrl = row.sourceUrl;
    fields.imagePath = row.imagePath;
    fields.courseId = row.courseId;
    fields.categoryId = row.categoryId;
    fields.rating = row.rating;
    fields.isFavorite = row.isFavorite;
    fields.isPinned = row.isPinned;
    // A recipe never edited since it was made has one time for both, and each conversion costs a look
    // at the system's time zone.
    const std::optional<QDateTime> created = localTime(row.createdAt);
    const std::optional<QDateTime> updated = row.updatedAt == row.createdAt ? created : localTime(row.updatedAt);
    if (row.lastViewedAt && row.lastViewedAt == row.createdAt) {
        fields.lastViewedAt = created;
    } else if (row.lastViewedAt && row.lastViewedAt == row.updatedAt) {
        fields.lastViewedAt = updated;
    } else {
        fields.lastViewedAt = localTime(row.lastViewedAt);
    }
    fields.createdAt = created.value_or(now);
    fields.updatedAt = updated.value_or(now);
    return Recipe(std::move(fields));
}

} // namespace bw
