#include "app/ui/screens/search/searchcomputation.h"

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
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

QString utf8Text(QByteArrayView utf8)
{
    // Ingredient names are nearly always ASCII, which needs no decoding.
    if (isAscii(utf8)) {
        return QLatin1StringView(utf8.data(), utf8.size()).toString();
    }
    return QString::fromUtf8(utf8);
}

// Stored times as the search reads them: whole seconds since the epoch.
struct StoredTimes
{
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
    std::optional<qint64> lastViewedAt;
};

SearchLocalTimes localTimes(const StoredTimes &stored)
{
    SearchLocalTimes times;
    // A recipe never edited since it was made has one time for both, and each conversion costs a look
    // at the system's time zone.
    times.createdAt = localTime(stored.createdAt);
    times.updatedAt = stored.updatedAt == stored.createdAt ? times.createdAt : localTime(stored.updatedAt);
    if (stored.lastViewedAt && stored.lastViewedAt == stored.createdAt) {
        times.lastViewedAt = times.createdAt;
    } else if (stored.lastViewedAt && stored.lastViewedAt == stored.updatedAt) {
        times.lastViewedAt = times.updatedAt;
    } else {
        times.lastViewedAt = localTime(stored.lastViewedAt);
    }
    return times;
}

StoredTimes storedTimes(const SearchRecipeRow &row)
{
    return { .createdAt = row.createdAt, .updatedAt = row.updatedAt, .lastViewedAt = row.lastViewedAt };
}

std::vector<StoredTimes> storedTimesOf(const QList<SearchRecipeRow> &rows)
{
    std::vector<StoredTimes> stored;
    stored.reserve(std::size_t(rows.size()));
    for (const SearchRecipeRow &row : rows) {
        stored.push_back(storedTimes(row));
    }
    return stored;
}

std::vector<SearchLocalTimes> localTimesOf(const std::vector<StoredTimes> &stored)
{
    std::vector<SearchLocalTimes> times;
    times.reserve(stored.size());
    for (const StoredTimes &one : stored) {
        times.push_back(localTimes(one));
    }
    return times;
}

// A missing created or updated time is the given time.
Recipe resultRecord(const SearchRecipeRow &row, const SearchLocalTimes &times, const QDateTime &now)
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
    fields.lastViewedAt = times.lastViewedAt;
    fields.createdAt = times.createdAt.value_or(now);
    fields.updatedAt = times.updatedAt.value_or(now);
    return Recipe(std::move(fields));
}

struct SearchMatch
{
    std::size_t place = 0;
    SearchOrderKey key;
};

} // namespace

SearchRows readSearchRows(Executor &executor)
{
    SearchRows rows;
    SharedTexts shared;
    executor.forEachRow(u"SELECT id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, "
                        u"image_path, course_id, category_id, rating, is_favorite, is_pinned, last_viewed_at, created_at, updated_at "
                        u"FROM recipes WHERE deleted_at IS NULL OR deleted_at = ''"_s,
        {},
        [&rows, &shared](const Statement &row) {
            rows.recipes.append({
                .id = searchColumnText(row, 0),
                .cookbookId = shared.text(row, 1).value_or(QString()),
                .title = searchColumnText(row, 2),
                .description = searchOptionalText(row, 3),
                .servings = searchOptionalText(row, 4),
                .prepTimeMinutes = searchOptionalInteger(row, 5),
                .cookTimeMinutes = searchOptionalInteger(row, 6),
                .sourceUrl = searchOptionalText(row, 7),
                .imagePath = searchOptionalText(row, 8),
                .courseId = shared.text(row, 9),
                .categoryId = shared.text(row, 10),
                .rating = searchOptionalInteger(row, 11),
                .isFavorite = searchFlag(row, 12),
                .isPinned = searchFlag(row, 13),
                .lastViewedAt = searchOptionalTime(row, 14),
                .createdAt = searchOptionalTime(row, 15),
                .updatedAt = searchOptionalTime(row, 16),
                .ingredientNames = {},
            });
        });

    rows.localTimes = QtConcurrent::run([stored = storedTimesOf(rows.recipes)] { return localTimesOf(stored); });

    // The ingredient rows are read as they lie, in no order and without a join: ordering them by recipe
    // and position costs SQLite a look-up of every row, which is most of a search's time. Each name is
    // kept as the bytes SQLite holds, all in one buffer; a recipe's rows mostly lie together and in
    // position order, so their bytes joined by separators are one stretch of the buffer, made into the
    // recipe's text in one conversion. Only when some row lies out of that order are the rows put in
    // order by recipe and position (rows of equal position keep the order in which they were read).
    // Rows of recipes in the trash find no live recipe and are passed over; a name that is no text
    // counts as an empty name.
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
    executor.forEachRow(u"SELECT recipe_id, sort_order, name FROM ingredients"_s, {}, [&](const Statement &row) {
        const QByteArrayView recipeId = row.columnUtf8View(0);
        if (!started || recipeId != currentId) {
            started = true;
            currentId = recipeId.toByteArray();
            current = indexById.value(utf8Text(currentId), -1);
        }
        if (current < 0) {
            return;
        }
        const SqlValue storedPosition = row.column(1);
        const qint64 position = storedPosition.isNull() ? 0 : storedPosition.toInteger();
        qsizetype &last = lastRow[std::size_t(current)];
        // In order: the recipe's previous row is the row just before, at no later position.
        if (last >= 0 && (last + 1 != nameRows.size() || position < nameRows.at(last).position)) {
            inOrder = false;
        }
        const QByteArrayView name = row.columnType(2) == SqlValue::Type::Text ? row.columnUtf8View(2) : QByteArrayView();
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
    return resultRecord(row, localTimes(storedTimes(row)), now);
}

SearchIndex::SearchIndex(SearchRows rows, const QDateTime &now) : m_now(now), m_rows(std::move(rows.recipes)), m_entries(std::size_t(m_rows.size()))
{
    // Folding is most of the index's making and each row folds alone, so runs of rows fold on the
    // pool side by side; the thread that makes the index folds runs too while it waits.
    constexpr qsizetype runLength = 512;
    std::vector<qsizetype> runStarts;
    for (qsizetype start = 0; start < m_rows.size(); start += runLength) {
        runStarts.push_back(start);
    }
    QtConcurrent::blockingMap(runStarts, [this](qsizetype start) {
        const qsizetype end = std::min(start + runLength, m_rows.size());
        for (qsizetype place = start; place < end; ++place) {
            m_entries[std::size_t(place)] = foldedEntry(m_rows.at(place));
        }
    });
    if (rows.localTimes.isValid()) {
        m_localTimes = rows.localTimes.result();
    } else {
        m_localTimes = localTimesOf(storedTimesOf(m_rows));
    }
}

SearchIndex::Entry SearchIndex::foldedEntry(const SearchRecipeRow &row)
{
    Entry entry;
    // An ASCII title folds to its lower case, so the two share one text; any other title is
    // lower-cased once for both.
    if (isAscii(row.title)) {
        entry.foldedTitle = foldAccents(row.title);
        entry.lowerTitle = entry.foldedTitle;
    } else {
        entry.lowerTitle = row.title.toLower();
        entry.foldedTitle = foldLowerCasedAccents(entry.lowerTitle);
    }
    if (row.description) {
        entry.foldedDescription = foldAccents(*row.description);
    }
    entry.foldedNames = foldAccents(row.ingredientNames);
    const QString trimmedTitle = row.title.trimmed();
    entry.foldedTrimmedTitle = trimmedTitle.size() == row.title.size() ? entry.foldedTitle : foldAccents(trimmedTitle);
    return entry;
}

SearchIndex::~SearchIndex() = default;

QList<Recipe> SearchIndex::recipes(const std::vector<std::size_t> &places) const
{
    QList<Recipe> records;
    records.reserve(qsizetype(places.size()));
    for (const std::size_t place : places) {
        records.append(resultRecord(m_rows.at(qsizetype(place)), m_localTimes.at(place), m_now));
    }
    return records;
}

QList<Recipe> searchResults(const SearchIndex &index, const QString &query, const QString &selectedCookbookId)
{
    const QString text = searchText(query);
    if (text.isEmpty()) {
        return {};
    }

    const std::vector<SearchIndex::Entry> &entries = index.entries();
    // Room for every entry: the pages a search leaves unwritten are never touched, while growing the
    // list would move every match again each time.
    std::vector<SearchMatch> matches;
    matches.reserve(entries.size());
    for (std::size_t place = 0; place < entries.size(); ++place) {
        const SearchIndex::Entry &entry = entries[place];
        const int score = searchScore(entry.foldedTitle, entry.foldedDescription, anyNameContains(entry.foldedNames, text), text);
        if (score == 0) {
            continue;
        }
        const SearchRecipeRow &row = index.rows().at(qsizetype(place));
        matches.push_back({
            .place = place,
            .key = {
                .score = score,
                .favorite = row.isFavorite,
                .inSelectedCookbook = row.cookbookId == selectedCookbookId,
                .lastViewedAt = row.lastViewedAt ? std::optional(*row.lastViewedAt * 1000) : std::nullopt,
                .lowerTitle = entry.lowerTitle,
                .id = row.id,
            },
        });
    }

    std::stable_sort(matches.begin(), matches.end(), [](const SearchMatch &a, const SearchMatch &b) { return searchOrderBefore(a.key, b.key); });

    // Keyed by the title alone: only results of one title have their names compared, so the long
    // texts of the names are never hashed.
    QMultiHash<QStringView, QStringView> seenCopies;
    std::vector<std::size_t> kept;
    kept.reserve(matches.size());
    for (const SearchMatch &match : matches) {
        const SearchIndex::Entry &entry = entries[match.place];
        if (seenCopies.contains(entry.foldedTrimmedTitle, entry.foldedNames)) {
            continue;
        }
        seenCopies.insert(entry.foldedTrimmedTitle, entry.foldedNames);
        kept.push_back(match.place);
    }
    return index.recipes(kept);
}

QList<Recipe> computeSearchResults(SearchRows rows, const QString &query, const QString &selectedCookbookId, const QDateTime &now)
{
    return searchResults(SearchIndex(std::move(rows), now), query, selectedCookbookId);
}

} // namespace bw
