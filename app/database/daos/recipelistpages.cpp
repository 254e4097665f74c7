/*
 * Reads the library list of live recipes in pieces, so that a view can scroll or jump without
 * loading every row. A query becomes a WHERE clause with its parameters, and its order becomes a
 * key whose last part is the recipe id. Both feed the SQL of the page, offset, count and id reads,
 * so all of them see the same rows in the same sequence. Each listed recipe carries its key, which
 * a caller hands back to go on from that row or to count what precedes it. Placeholders are
 * positional: values are appended in the order of their question marks, the filter's first, then
 * the key test's, then the limits'.
 */
#include "app/database/daos/recipelistpages.h"

#include "app/database/connection.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/ingredientsearch.h"
#include "app/database/recipetextsearch.h"

#include <QStringBuilder>

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// One value of an order's key: an expression of the recipe's columns, compared with the ASCII
// letters folded or as it is.
struct KeyPart
{
    QStringView expression;
    // Has to act alike in the key test and in ORDER BY; if the two compared differently, pages
    // would skip or repeat rows.
    bool foldsCase = false;
};

constexpr KeyPart titlePart { .expression = u"title", .foldsCase = true };
// Ends each key below, so that recipes with equal titles, dates or ratings still have one fixed
// order and a key marks exactly one place.
constexpr KeyPart idPart { .expression = u"recipes.id" };
constexpr KeyPart titleKey[] = { titlePart, idPart };
constexpr KeyPart dateKey[] = { { .expression = u"created_at" }, idPart };
// Negated because a key runs in one direction as a whole: ascending, a rating of 5 sorts as -5
// ahead of 3 as -3, while equal ratings still go by title from A to Z. A recipe without a rating
// counts as 0.
constexpr KeyPart ratingKey[] = { { .expression = u"-coalesce(rating, 0)" }, titlePart, idPart };
// A missing time counts as 0, so a recipe with neither time comes first among the quickest.
constexpr KeyPart timeKey[] = { { .expression = u"coalesce(prep_time_minutes, 0) + coalesce(cook_time_minutes, 0)" }, titlePart, idPart };
constexpr KeyPart favoriteKey[] = { { .expression = u"-is_favorite" }, titlePart, idPart };
constexpr KeyPart updateKey[] = { { .expression = u"updated_at" }, idPart };

// An order: its key, ascending or descending as a whole.
struct Ordering
{
    // A view of one of the constant arrays above, which live as long as the program, so an
    // ordering can be returned and copied freely.
    std::span<const KeyPart> parts;
    bool descending = false;
};

Ordering orderingOf(RecipeListOrder order)
{
    switch (order) {
    case RecipeListOrder::TitleAscending:
        return { titleKey, false };
    case RecipeListOrder::TitleDescending:
        return { titleKey, true };
    case RecipeListOrder::NewestFirst:
        return { dateKey, true };
    case RecipeListOrder::OldestFirst:
        return { dateKey, false };
    case RecipeListOrder::BestRatedFirst:
        return { ratingKey, false };
    case RecipeListOrder::QuickestFirst:
        return { timeKey, false };
    case RecipeListOrder::FavoritesFirst:
        return { favoriteKey, false };
    case RecipeListOrder::RecentlyUpdatedFirst:
        return { updateKey, true };
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets the
    // compiler warn when a new order is not handled.
    return { titleKey, false };
}

// The COLLATE after the placeholder governs the whole comparison, since SQLite lets an explicit
// collation on either operand decide.
QString compared(const KeyPart &part, QStringView comparison)
{
    return part.expression % u' ' % comparison % u" ?" % (part.foldsCase ? u" COLLATE NOCASE" : u"");
}

// The recipes past the key, upward (greater keys) or downward, as a nested test whose first part an
// index on the key can range over: "k0 >= ? AND (k0 > ? OR (k1 >= ? AND (k1 > ? OR id > ?)))". A row
// value comparison would say the same, but SQLite ranges over no index for it.
std::pair<QString, SqlValues> beyond(std::span<const KeyPart> parts, const SqlValues &key, bool upward, bool inclusive)
{
    const QStringView strict = upward ? u">" : u"<";
    const QStringView loose = upward ? u">=" : u"<=";
    const qsizetype last = qsizetype(parts.size()) - 1;
    // Built from the innermost part outwards. Only this last part honours inclusive, because the
    // row of the key itself differs from it in no part.
    QString sql = compared(parts[std::size_t(last)], inclusive ? loose : strict);
    SqlValues parameters { key.at(last) };
    for (qsizetype at = last - 1; at >= 0; --at) {
        const KeyPart &part = parts[std::size_t(at)];
        sql = compared(part, loose) % u" AND (" % compared(part, strict) % u" OR (" % sql % u"))";
        // Each outer part is tested twice, loosely and strictly, so its value is bound twice and
        // goes in front. The key (30, "Soup", "r7") gives 30, 30, "Soup", "Soup", "r7".
        parameters = SqlValues { key.at(at), key.at(at) } + parameters;
    }
    return { sql, parameters };
}

QString orderBy(const Ordering &ordering, bool backward)
{
    // Reading backward flips every term, never just some: a descending order read backward becomes
    // ascending throughout.
    const QStringView direction = ordering.descending != backward ? u" DESC" : u" ASC";
    QStringList terms;
    for (const KeyPart &part : ordering.parts) {
        terms.append(part.expression % (part.foldsCase ? u" COLLATE NOCASE" : u"") % direction);
    }
    return u" ORDER BY "_s % terms.join(u", "_s);
}

QString keyColumns(const Ordering &ordering)
{
    QString columns;
    for (std::size_t at = 0; at < ordering.parts.size(); ++at) {
        // Starts with a comma, so it must follow another selected column. The numbered aliases
        // keep the key values apart from the recipe's own columns.
        columns += u", "_s % ordering.parts[at].expression % u" AS list_key_" % QString::number(at);
    }
    return columns;
}

// Takes the values as SQLite computed them, in the order of the parts, which is how beyond indexes
// them. A key therefore fits only the order it was read with.
SqlValues keyOfRow(const ResultRow &row, const Ordering &ordering)
{
    SqlValues key;
    key.reserve(qsizetype(ordering.parts.size()));
    for (std::size_t at = 0; at < ordering.parts.size(); ++at) {
        key.append(row.value(QString(u"list_key_"_s % QString::number(at))));
    }
    return key;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x80; });
}

QString placeholders(qsizetype count)
{
    // A count of 0 gives "()", which SQLite accepts as an empty list: IN is then false and NOT IN
    // true.
    QStringList marks(count, u"?"_s);
    return u'(' % marks.join(u", "_s) % u')';
}

// The course names one of the names; nothing, and "" unless named exactly, name none.
void addCourseNames(QString &where, SqlValues &parameters, const TaxonomyNames &names)
{
    where += u" AND NOT coalesce(course_id <> '' AND (lower(course_id) IN "_s % placeholders(names.folded.size()) % u" OR course_id IN "
        % placeholders(names.exact.size()) % u"), 0)";
    // The folded names come before the exact ones, as their placeholders do in the condition. A
    // null course makes the inner test null, which coalesce turns into 0, so such a recipe passes.
    for (const QString &name : names.folded) {
        parameters.append(name);
    }
    for (const QString &name : names.exact) {
        parameters.append(name);
    }
}

// One of the comma-separated category ids names one of the names: each name, between commas, is
// looked for in the list between commas. A name holding a comma or empty names no id of a list.
void addCategoryNames(QString &where, SqlValues &parameters, const TaxonomyNames &names)
{
    QStringList tests;
    const auto look = [&](const QStringList &candidates, QStringView list) {
        for (const QString &name : candidates) {
            if (!name.isEmpty() && !name.contains(u',')) {
                // The commas on both sides make whole ids match: ",soup,vegan," contains ",vegan,"
                // but not ",veg,".
                tests.append(u"instr("_s % list % u", ?) > 0");
                parameters.append(QString(u',' % name % u','));
            }
        }
    };
    look(names.folded, u"',' || lower(category_id) || ','");
    look(names.exact, u"',' || category_id || ','");
    // Without a usable name there is nothing to rule out, and each recipe passes this part.
    if (!tests.isEmpty()) {
        where += u" AND NOT coalesce("_s % tests.join(u" OR "_s) % u", 0)";
    }
}

} // namespace

RecipeListPages::RecipeListPages(Executor &executor) : m_executor(executor)
{
}

// Joins the parts with AND. A part that adds a placeholder must append its value in the same step,
// or all later values shift to the wrong marks.
RecipeListPages::Filter RecipeListPages::filterOf(const RecipePageQuery &query) const
{
    Filter filter { .where = u"recipes.deleted_at IS NULL"_s, .parameters = {} };
    // An empty cookbook id means the recipes of all cookbooks, whatever otherCookbooks says.
    if (!query.cookbookId.isEmpty()) {
        filter.where += query.otherCookbooks ? u" AND recipes.cookbook_id <> ?" : u" AND recipes.cookbook_id = ?";
        filter.parameters.append(query.cookbookId);
    }
    if (query.favoritesOnly) {
        filter.where += u" AND is_favorite = 1";
    }
    if (query.unrecognised) {
        addCourseNames(filter.where, filter.parameters, query.unrecognised->courses);
        if (query.unrecognised->categories) {
            addCategoryNames(filter.where, filter.parameters, *query.unrecognised->categories);
        }
    }
    // Each id takes a bound parameter of its own, so the list has to stay within SQLite's limit
    // for one statement.
    if (!query.excludedIds.isEmpty()) {
        filter.where += u" AND recipes.id NOT IN "_s % placeholders(query.excludedIds.size());
        for (const QString &id : query.excludedIds) {
            filter.parameters.append(id);
        }
    }
    if (query.courseId) {
        filter.where += u" AND lower(course_id) = ?";
        filter.parameters.append(query.courseId->toLower());
    }
    if (query.categoryId) {
        const RecipeCategoryTest category = recipeCategoryTest(*query.categoryId);
        filter.where += u" AND "_s % category.condition;
        filter.parameters.append(category.parameters);
    }
    if (!query.text.isEmpty()) {
        // LIKE folds the ASCII letters alone, which is all that an ASCII text can differ in; any other
        // text goes through the connection's own test, which folds every letter.
        if (isAscii(query.text)) {
            // The index's candidates, when it has any to tell, are a superset of LIKE's matches: the
            // list is read from them in its order rather than from every recipe of the cookbook.
            if (const std::optional<QString> phrase = recipeTextSearchPhrase(m_executor, query.text)) {
                filter.where += u" AND "_s % recipeTextCandidates;
                filter.parameters.append(*phrase);
            }
            // Still needed after the candidates, which may include recipes that do not match. With
            // a null description the title alone can satisfy the OR.
            filter.where += u" AND (title LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\')";
            const QString pattern = likeContainsPattern(query.text);
            filter.parameters.append({ pattern, pattern });
        } else {
            filter.where
                += u" AND ("_s % Connection::containsFoldedFunction % u"(title, ?) OR "_s % Connection::containsFoldedFunction % u"(description, ?))"_s;
            filter.parameters.append({ query.text, query.text });
        }
    }
    // Every word must occur in the title, in any order; unlike the text above, a word found only
    // in the description does not count.
    for (const QString &word : query.titleWords) {
        if (isAscii(word)) {
            filter.where += u" AND title LIKE ? ESCAPE '\\'";
            filter.parameters.append(likeContainsPattern(word));
        } else {
            filter.where += u" AND "_s % Connection::containsFoldedFunction % u"(title, ?)";
            filter.parameters.append(word);
        }
    }
    QStringList tags = query.tagIds;
    // Sorting gives the same parameters for the same tags in whatever order they were chosen.
    tags.sort();
    tags.removeDuplicates();
    for (const QString &tag : std::as_const(tags)) {
        // One subquery per tag, so a recipe has to carry all of them, not just one.
        filter.where += u" AND recipes.id IN (SELECT recipe_id FROM recipe_tags WHERE tag_id = ?)";
        filter.parameters.append(tag);
    }
    return filter;
}

qint64 RecipeListPages::count(const RecipePageQuery &query)
{
    const Filter filter = filterOf(query);
    // An aggregate without GROUP BY yields one row even when nothing matches, so the result can be
    // dereferenced.
    return m_executor.selectFirst(u"SELECT count(*) AS n FROM recipes WHERE "_s % filter.where, filter.parameters)->value(u"n").toInteger();
}

QList<ListedRecipe> RecipeListPages::read(const RecipePageQuery &query, const QString &condition, SqlValues parameters, bool backward, QString limits)
{
    const Ordering ordering = orderingOf(query.order);
    Filter filter = filterOf(query);
    QString sql = u"SELECT recipes.*"_s % keyColumns(ordering) % u" FROM recipes WHERE " % filter.where;
    if (!condition.isEmpty()) {
        sql += u" AND "_s % condition;
    }
    sql += orderBy(ordering, backward) % limits;
    // The values of the condition and of the limits arrive together, in that order, and follow the
    // filter's as they do in the SQL.
    filter.parameters.append(parameters);
    QList<ListedRecipe> listed;
    for (const ResultRow &row : m_executor.select(sql, filter.parameters)) {
        listed.append(ListedRecipe { .recipe = RecipesTable::read(row), .key = keyOfRow(row, ordering) });
    }
    if (backward) {
        // A backward read meets the rows nearest its starting point first; reversing them gives
        // the caller the list's own order in either direction.
        std::reverse(listed.begin(), listed.end());
    }
    return listed;
}

// Without a key the page is the first one going forward and the last one going backward. With
// inclusive, the row at the key belongs to the page.
QList<ListedRecipe> RecipeListPages::page(const RecipePageQuery &query, const std::optional<SqlValues> &key, Direction direction, int limit, bool inclusive)
{
    const bool backward = direction == Direction::Backward;
    const Ordering ordering = orderingOf(query.order);
    QString condition;
    SqlValues parameters;
    if (key) {
        // Forward through an ascending list, or backward through a descending one, goes to greater keys.
        std::tie(condition, parameters) = beyond(ordering.parts, *key, ordering.descending == backward, inclusive);
    }
    parameters.append(qint64(limit));
    return read(query, condition, parameters, backward, u" LIMIT ?"_s);
}

QList<ListedRecipe> RecipeListPages::pageAt(const RecipePageQuery &query, qint64 offset, int limit, qint64 count)
{
    // SQLite steps over the rows an OFFSET skips, so a place past the middle is read from the end.
    if (offset <= count - offset - limit) {
        return read(query, {}, { qint64(limit), offset }, false, u" LIMIT ? OFFSET ?"_s);
    }
    const qint64 end = std::min(offset + limit, count);
    // Offset 80 of 100 by 10 ends at 90, so it skips 10 rows from the end and reads 10; offset 95
    // reads only 5. An offset past the end gives a limit of 0, as SQLite would take a negative one
    // for no limit. The count must be that of the same query, since the place is measured from it.
    return read(query, {}, { std::max<qint64>(end - offset, 0), count - end }, true, u" LIMIT ? OFFSET ?"_s);
}

qint64 RecipeListPages::countBefore(const RecipePageQuery &query, const SqlValues &key)
{
    const Ordering ordering = orderingOf(query.order);
    Filter filter = filterOf(query);
    // Before means lesser keys in an ascending list and greater ones in a descending list. The
    // strict test leaves out the key's own row, so the count is that row's offset from 0, as
    // pageAt takes it.
    const auto [condition, parameters] = beyond(ordering.parts, key, ordering.descending, false);
    filter.parameters.append(parameters);
    return m_executor.selectFirst(u"SELECT count(*) AS n FROM recipes WHERE "_s % filter.where % u" AND " % condition, filter.parameters)
        ->value(u"n")
        .toInteger();
}

std::optional<SqlValues> RecipeListPages::keyOf(const RecipePageQuery &query, const QString &recipeId)
{
    const Ordering ordering = orderingOf(query.order);
    Filter filter = filterOf(query);
    filter.parameters.append(recipeId);
    const std::optional<ResultRow> row = m_executor.selectFirst(
        u"SELECT recipes.id"_s % keyColumns(ordering) % u" FROM recipes WHERE " % filter.where % u" AND recipes.id = ?", filter.parameters);
    if (!row) {
        // The recipe is missing, in the trash or kept out by the filter, and so has no place in
        // this list.
        return std::nullopt;
    }
    return keyOfRow(*row, ordering);
}

QStringList RecipeListPages::ids(const RecipePageQuery &query, qint64 offset, qint64 limit)
{
    const Ordering ordering = orderingOf(query.order);
    Filter filter = filterOf(query);
    // A negative limit asks for all ids from the offset on, which SQLite understands as no limit.
    filter.parameters.append({ limit < 0 ? qint64(-1) : limit, offset });
    QStringList ids;
    m_executor.forEachRow(u"SELECT recipes.id FROM recipes WHERE "_s % filter.where % orderBy(ordering, false) % u" LIMIT ? OFFSET ?",
        filter.parameters,
        [&ids](const Statement &row) { ids.append(row.column(0).toText()); });
    return ids;
}

} // namespace bw
