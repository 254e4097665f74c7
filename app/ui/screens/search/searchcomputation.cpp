#include "app/ui/screens/search/searchcomputation.h"

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A stored value as text: texts as they are, numbers written out, NULL and blobs none.
std::optional<QString> searchOptionalText(const Statement &row, int column)
{
    switch (row.columnType(column)) {
    case SqlValue::Type::Text:
        return row.columnTextView(column).toString();
    case SqlValue::Type::Integer:
    case SqlValue::Type::Real:
        return row.column(column).toDisplayString();
    case SqlValue::Type::Null:
    case SqlValue::Type::Blob:
        break;
    }
    return std::nullopt;
}

QString searchColumnText(const Statement &row, int column)
{
    return searchOptionalText(row, column).value_or(QString());
}

std::optional<qint64> searchOptionalInteger(const Statement &row, int column)
{
    const SqlValue::Type type = row.columnType(column);
    if (type != SqlValue::Type::Integer && type != SqlValue::Type::Real) {
        return std::nullopt;
    }
    return row.column(column).toInteger();
}

bool searchFlag(const Statement &row, int column)
{
    const std::optional<qint64> stored = searchOptionalInteger(row, column);
    return stored && *stored == 1;
}

// Times are stored as whole seconds; anything else (NULL, an empty text) counts as no time.
std::optional<qint64> searchOptionalTime(const Statement &row, int column)
{
    if (row.columnType(column) != SqlValue::Type::Integer) {
        return std::nullopt;
    }
    return row.column(column).toInteger();
}

std::optional<QDateTime> localTime(const std::optional<qint64> &seconds)
{
    if (!seconds) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*seconds * 1000, Qt::LocalTime);
}

bool anyNameContains(const QString &foldedNames, const QString &text)
{
    // Only a text that holds the separator itself could match across two names; it is then looked for
    // in each name alone.
    if (!text.contains(searchNameSeparator)) {
        return foldedNames.contains(text);
    }
    for (const QStringView name : QStringView(foldedNames).tokenize(searchNameSeparator)) {
        if (name.contains(text)) {
            return true;
        }
    }
    return false;
}

void appendUtf8(QString &text, QByteArrayView utf8)
{
    // Ingredient names are nearly always ASCII, which needs no decoding and no temporary text.
    if (std::all_of(utf8.begin(), utf8.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        text.append(QLatin1StringView(utf8.data(), utf8.size()));
    } else {
        text.append(QString::fromUtf8(utf8));
    }
}

// Reorders joined names by their positions; equal positions keep the order in which they were read.
void putNamesInPositionOrder(QString &joinedNames, const QList<qint64> &positions)
{
    const QList<QStringView> names = QStringView(joinedNames).split(searchNameSeparator);
    std::vector<qsizetype> order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&positions](qsizetype a, qsizetype b) { return positions.at(a) < positions.at(b); });
    QString ordered;
    ordered.reserve(joinedNames.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        if (place > 0) {
            ordered.append(searchNameSeparator);
        }
        ordered.append(names.at(order[place]));
    }
    joinedNames = std::move(ordered);
}

struct SearchMatch
{
    const SearchIndex::Entry *entry = nullptr;
    SearchOrderKey key;
};

} // namespace

SearchRows readSearchRows(Executor &executor)
{
    SearchRows rows;
    executor.forEachRow(u"SELECT id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, "
                        u"image_path, course_id, category_id, rating, is_favorite, is_pinned, last_viewed_at, created_at, updated_at "
                        u"FROM recipes WHERE deleted_at IS NULL OR deleted_at = ''"_s,
        {}, [&rows](const Statement &row) {
            rows.recipes.append({
                .id = searchColumnText(row, 0),
                .cookbookId = searchColumnText(row, 1),
                .title = searchColumnText(row, 2),
                .description = searchOptionalText(row, 3),
                .servings = searchOptionalText(row, 4),
                .prepTimeMinutes = searchOptionalInteger(row, 5),
                .cookTimeMinutes = searchOptionalInteger(row, 6),
                .sourceUrl = searchOptionalText(row, 7),
                .imagePath = searchOptionalText(row, 8),
                .courseId = searchOptionalText(row, 9),
                .categoryId = searchOptionalText(row, 10),
                .rating = searchOptionalInteger(row, 11),
                .isFavorite = searchFlag(row, 12),
                .isPinned = searchFlag(row, 13),
                .lastViewedAt = searchOptionalTime(row, 14),
                .createdAt = searchOptionalTime(row, 15),
                .updatedAt = searchOptionalTime(row, 16),
                .ingredientNames = {},
            });
        });

    // The ingredient rows are read as they lie, in no order and without a join: ordering them by recipe
    // and position costs SQLite a look-up of every row, which is most of a search's time. Rows of one
    // recipe mostly lie together and in position order, so each name is simply appended; the names of a
    // recipe whose rows come out of position order are put in order afterwards. Rows of recipes in the
    // trash find no live recipe and are passed over; a name that is no text counts as an empty name.
    QHash<QByteArray, qsizetype> indexById;
    indexById.reserve(rows.recipes.size());
    for (qsizetype index = 0; index < rows.recipes.size(); ++index) {
        indexById.insert(rows.recipes.at(index).id.toUtf8(), index);
    }
    std::vector<QList<qint64>> positions(std::size_t(rows.recipes.size()));
    std::vector<bool> outOfOrder(std::size_t(rows.recipes.size()), false);
    QByteArray currentId;
    qsizetype current = -1;
    bool started = false;
    executor.forEachRow(u"SELECT recipe_id, sort_order, name FROM ingredients"_s, {}, [&](const Statement &row) {
        const QByteArrayView recipeId = row.columnUtf8View(0);
        if (!started || recipeId != currentId) {
            started = true;
            currentId = recipeId.toByteArray();
            current = indexById.value(currentId, -1);
        }
        if (current < 0) {
            return;
        }
        QList<qint64> &recipePositions = positions[std::size_t(current)];
        const qint64 position = row.columnType(1) == SqlValue::Type::Null ? 0 : row.column(1).toInteger();
        QString &names = rows.recipes[current].ingredientNames;
        if (!recipePositions.isEmpty()) {
            names.append(searchNameSeparator);
            if (position < recipePositions.constLast()) {
                outOfOrder[std::size_t(current)] = true;
            }
        }
        recipePositions.append(position);
        if (row.columnType(2) == SqlValue::Type::Text) {
            appendUtf8(names, row.columnUtf8View(2));
        }
    });
    for (std::size_t index = 0; index < outOfOrder.size(); ++index) {
        if (outOfOrder[index]) {
            putNamesInPositionOrder(rows.recipes[qsizetype(index)].ingredientNames, positions[index]);
        }
    }
    return rows;
}

QString searchText(const QString &query)
{
    return foldAccents(query.trimmed());
}

int searchScore(const QString &foldedTitle, const QString &foldedDescription, bool ingredientMatches, const QString &text)
{
    if (foldedTitle == text) {
        return 100;
    }
    if (foldedTitle.startsWith(text)) {
        return 80;
    }
    if (foldedTitle.contains(text)) {
        return 60;
    }
    if (foldedDescription.contains(text)) {
        return 30;
    }
    return ingredientMatches ? 10 : 0;
}

SearchOrderKey searchOrderKey(const ScoredRecipe &scored, const QString &selectedCookbookId)
{
    const Recipe &recipe = scored.recipe;
    return {
        .score = scored.score,
        .favorite = recipe.isFavorite(),
        .inSelectedCookbook = recipe.cookbookId() == selectedCookbookId,
        .lastViewedAt = recipe.lastViewedAt() ? std::optional(recipe.lastViewedAt()->toMSecsSinceEpoch()) : std::nullopt,
        .lowerTitle = recipe.title().toLower(),
        .id = recipe.id(),
    };
}

bool searchOrderBefore(const SearchOrderKey &a, const SearchOrderKey &b)
{
    if (std::tie(a.score, a.favorite, a.inSelectedCookbook) != std::tie(b.score, b.favorite, b.inSelectedCookbook)) {
        return std::tie(a.score, a.favorite, a.inSelectedCookbook) > std::tie(b.score, b.favorite, b.inSelectedCookbook);
    }
    if (a.lastViewedAt && b.lastViewedAt) {
        // Equal times make the two equal: no title or id decides between them.
        return *a.lastViewedAt > *b.lastViewedAt;
    }
    if (a.lastViewedAt.has_value() != b.lastViewedAt.has_value()) {
        return a.lastViewedAt.has_value();
    }
    if (a.lowerTitle != b.lowerTitle) {
        return a.lowerTitle < b.lowerTitle;
    }
    return a.id < b.id;
}

bool searchOrderBefore(const ScoredRecipe &a, const ScoredRecipe &b, const QString &selectedCookbookId)
{
    return searchOrderBefore(searchOrderKey(a, selectedCookbookId), searchOrderKey(b, selectedCookbookId));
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
    fields.lastViewedAt = localTime(row.lastViewedAt);
    fields.createdAt = localTime(row.createdAt).value_or(now);
    fields.updatedAt = localTime(row.updatedAt).value_or(now);
    return Recipe(std::move(fields));
}

SearchIndex::SearchIndex(const SearchRows &rows, const QDateTime &now)
{
    m_entries.reserve(std::size_t(rows.recipes.size()));
    for (const SearchRecipeRow &row : rows.recipes) {
        Entry entry { .recipe = searchRowToRecipe(row, now) };
        entry.lastViewedAt = row.lastViewedAt ? std::optional(*row.lastViewedAt * 1000) : std::nullopt;
        entry.foldedTitle = foldAccents(row.title);
        if (row.description) {
            entry.foldedDescription = foldAccents(*row.description);
        }
        entry.foldedNames = foldAccents(row.ingredientNames);
        entry.lowerTitle = row.title.toLower();
        const QString trimmedTitle = row.title.trimmed();
        entry.copyKey = (trimmedTitle.size() == row.title.size() ? entry.foldedTitle : foldAccents(trimmedTitle)) + searchNameSeparator + entry.foldedNames;
        m_entries.push_back(std::move(entry));
    }
}

QList<Recipe> searchResults(const SearchIndex &index, const QString &query, const QString &selectedCookbookId)
{
    const QString text = searchText(query);
    if (text.isEmpty()) {
        return {};
    }

    std::vector<SearchMatch> matches;
    for (const SearchIndex::Entry &entry : index.entries()) {
        const int score = searchScore(entry.foldedTitle, entry.foldedDescription, anyNameContains(entry.foldedNames, text), text);
        if (score == 0) {
            continue;
        }
        const Recipe &recipe = entry.recipe;
        matches.push_back({
            .entry = &entry,
            .key = {
                .score = score,
                .favorite = recipe.isFavorite(),
                .inSelectedCookbook = recipe.cookbookId() == selectedCookbookId,
                .lastViewedAt = entry.lastViewedAt,
                .lowerTitle = entry.lowerTitle,
                .id = recipe.id(),
            },
        });
    }

    std::stable_sort(matches.begin(), matches.end(), [](const SearchMatch &a, const SearchMatch &b) { return searchOrderBefore(a.key, b.key); });

    QSet<QString> seenKeys;
    QList<Recipe> results;
    results.reserve(qsizetype(matches.size()));
    for (const SearchMatch &match : matches) {
        if (seenKeys.contains(match.entry->copyKey)) {
            continue;
        }
        seenKeys.insert(match.entry->copyKey);
        results.append(match.entry->recipe);
    }
    return results;
}

QList<Recipe> computeSearchResults(const SearchRows &rows, const QString &query, const QString &selectedCookbookId, const QDateTime &now)
{
    return searchResults(SearchIndex(rows, now), query, selectedCookbookId);
}

} // namespace bw
