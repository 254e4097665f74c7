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
#include <limits>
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

} // namespace

// A read of the whole library in pieces, each a statement over a stretch of rowids, so that a caller can
// let other jobs run between them. Each ingredient row of a live recipe is handed to the rows reader,
// when there is one, in rowid order with the rowid of its recipe.
class WholeLibraryRead
{
public:
    // No limit: all the recipes, then all the ingredient rows, each in one piece.
    static constexpr qint64 everything = -1;

    explicit WholeLibraryRead(std::function<void(qint64 rowId, qint64 recipeRowId)> ingredientRows = {}) : m_ingredientRows(std::move(ingredientRows))
    {
    }

    // Reads the next piece of at most rows rows; true once every row is read.
    bool readPiece(Executor &executor, qint64 rows)
    {
        if (!m_recipesRead) {
            readRecipes(executor, rows);
            return false;
        }
        return readIngredients(executor, rows);
    }

    SearchRows finish();

private:
    void readRecipes(Executor &executor, qint64 limit);
    bool readIngredients(Executor &executor, qint64 limit);

    // One row as read. Each name's bytes follow the bytes of the row read before it, each name ended by
    // a separator, so where a name starts is the sum of the sizes before it.
    struct NameRow
    {
        qint64 position = 0;
        qint32 recipe = 0;
        qint32 size = 0;
    };

    std::function<void(qint64 rowId, qint64 recipeRowId)> m_ingredientRows;
    SearchRows m_rows;
    SharedTexts m_shared;
    bool m_recipesRead = false;
    // The last rowid read, of recipes and then of ingredients.
    qint64 m_after = std::numeric_limits<qint64>::min();
    // Keyed by the read ids themselves, which stay where they are while only the names are set.
    QHash<QStringView, qsizetype> m_indexById;
    // A list of plain values grows by reallocating, which moves its pages rather than copying them.
    QList<NameRow> m_nameRows;
    QByteArray m_names;
    // Per recipe the place of its last row in nameRows, -1 before its first.
    std::vector<qsizetype> m_lastRow;
    bool m_inOrder = true;
    QByteArray m_currentId;
    qsizetype m_current = -1;
    bool m_started = false;
};

namespace {

// The rows after a rowid, in rowid order, which is the order in which they lie: SQLite walks the table
// from that rowid on.
QString piece(const QString &select, qint64 limit)
{
    return select % u" rowid > ? ORDER BY rowid LIMIT "_s % QString::number(limit);
}

} // namespace

void WholeLibraryRead::readRecipes(Executor &executor, qint64 limit)
{
    qsizetype read = 0;
    executor.forEachRow(piece(u"SELECT "_s % recipeColumns % u" FROM recipes WHERE "_s % liveRecipe % u" AND", limit), { m_after }, [&](const Statement &row) {
        m_rows.recipes.append(recipeRowOf(row, m_shared));
        m_after = m_rows.recipes.constLast().rowId;
        ++read;
    });
    if (limit >= 0 && read == limit) {
        return;
    }
    m_recipesRead = true;
    m_after = std::numeric_limits<qint64>::min();
    m_indexById.reserve(m_rows.recipes.size());
    for (qsizetype index = 0; index < m_rows.recipes.size(); ++index) {
        m_indexById.insert(m_rows.recipes.at(index).id, index);
    }
    m_lastRow.assign(std::size_t(m_rows.recipes.size()), -1);
}

bool WholeLibraryRead::readIngredients(Executor &executor, qint64 limit)
{
    // The ingredient rows are read as they lie, in rowid order and without a join: ordering them by
    // recipe and position costs SQLite a look-up of every row, which is most of a search's time. Each name is
    // kept as the bytes SQLite holds, all in one buffer; a recipe's rows mostly lie together and in
    // position order, so their bytes joined by separators are one stretch of the buffer, made into the
    // recipe's text in one conversion. Only when some row lies out of that order are the rows put in
    // order by recipe and position (rows of equal position keep the order in which they were read).
    // Rows of recipes in the trash find no live recipe and are passed over.
    qsizetype read = 0;
    executor.forEachRow(piece(u"SELECT rowid, recipe_id, sort_order, name FROM ingredients WHERE"_s, limit), { m_after }, [&](const Statement &row) {
        ++read;
        m_after = row.column(0).toInteger();
        const QByteArrayView recipeId = row.columnUtf8View(1);
        if (!m_started || recipeId != m_currentId) {
            m_started = true;
            m_currentId = recipeId.toByteArray();
            m_current = m_indexById.value(utf8Text(m_currentId), -1);
        }
        if (m_current < 0) {
            return;
        }
        if (m_ingredientRows) {
            m_ingredientRows(m_after, m_rows.recipes.at(m_current).rowId);
        }
        const qint64 position = ingredientPosition(row, 2);
        qsizetype &last = m_lastRow[std::size_t(m_current)];
        // In order: the recipe's previous row is the row just before, at no later position.
        if (last >= 0 && (last + 1 != m_nameRows.size() || position < m_nameRows.at(last).position)) {
            m_inOrder = false;
        }
        const QByteArrayView name = ingredientName(row, 3);
        last = m_nameRows.size();
        m_nameRows.append({ .position = position, .recipe = qint32(m_current), .size = qint32(name.size()) });
        m_names.append(name);
        m_names.append('\0');
    });
    return limit < 0 || read < limit;
}

SearchRows WholeLibraryRead::finish()
{
    SearchRows rows = std::move(m_rows);
    const QList<NameRow> &nameRows = m_nameRows;
    const QByteArray &names = m_names;
    if (nameRows.empty()) {
        return rows;
    }
    if (m_inOrder) {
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

SearchRows readSearchRows(Executor &executor)
{
    WholeLibraryRead whole;
    while (!whole.readPiece(executor, WholeLibraryRead::everything)) { }
    return whole.finish();
}

SearchRowFeed::SearchRowFeed() = default;
SearchRowFeed::~SearchRowFeed() = default;

SearchRows SearchRowFeed::read(Executor &executor)
{
    for (;;) {
        if (std::optional<SearchRows> rows = readPart(executor, WholeLibraryRead::everything)) {
            return std::move(*rows);
        }
    }
}

std::optional<SearchRows> SearchRowFeed::readPart(Executor &executor, qint64 pieceRows)
{
    try {
        if (m_whole) {
            return readWholePiece(executor, pieceRows);
        }
        const QString recipes = RecipesTable::name();
        const QString ingredients = IngredientsTable::name();
        std::optional<QList<qint64>> changedRecipes;
        std::optional<QList<qint64>> changedIngredients;
        if (m_current) {
            changedRecipes = executor.rowsChangedSince(recipes, m_mark);
            changedIngredients = executor.rowsChangedSince(ingredients, m_mark);
        }
        // A failure halfway leaves what was read unknown: the next read starts over. The reads change
        // nothing, so the mark taken before them holds after them; the changes made between the pieces
        // of a whole read are the next read's.
        m_current = false;
        const RowChangeMark mark = executor.rowChangeMark(recipes);
        (void)executor.rowChangeMark(ingredients);
        if (changedRecipes && changedIngredients) {
            SearchRows rows = readChanged(executor, *changedRecipes, *changedIngredients);
            m_mark = mark;
            m_current = true;
            return rows;
        }
        m_wholeMark = mark;
        m_runs.clear();
        m_whole = std::make_unique<WholeLibraryRead>([this](qint64 rowId, qint64 recipeRowId) {
            if (!m_runs.empty() && m_runs.back().recipeRowId == recipeRowId && m_runs.back().last + 1 == rowId) {
                m_runs.back().last = rowId;
            } else {
                m_runs.push_back({ .first = rowId, .last = rowId, .recipeRowId = recipeRowId });
            }
        });
        return readWholePiece(executor, pieceRows);
    } catch (...) {
        m_whole.reset();
        throw;
    }
}

std::optional<SearchRows> SearchRowFeed::readWholePiece(Executor &executor, qint64 pieceRows)
{
    if (!m_whole->readPiece(executor, pieceRows)) {
        return std::nullopt;
    }
    // The rows were read in rowid order, so the stretches lie in order.
    SearchRows rows = m_whole->finish();
    m_whole.reset();
    m_mark = m_wholeMark;
    m_current = true;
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
