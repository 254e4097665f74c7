#include "app/ui/screens/search/searchcomputation.h"

#include "app/database/executor.h"
#include "app/utils/text/textutils.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const SqlValue *searchColumn(const ResultRow &row, QStringView column)
{
    return row.contains(column) ? &row.value(column) : nullptr;
}

// A stored value as text: texts as they are, numbers written out, NULL and blobs none.
std::optional<QString> searchOptionalText(const ResultRow &row, QStringView column)
{
    const SqlValue *value = searchColumn(row, column);
    if (value == nullptr) {
        return std::nullopt;
    }
    switch (value->type()) {
    case SqlValue::Type::Text:
        return value->toText();
    case SqlValue::Type::Integer:
    case SqlValue::Type::Real:
        return value->toDisplayString();
    case SqlValue::Type::Null:
    case SqlValue::Type::Blob:
        break;
    }
    return std::nullopt;
}

std::optional<qint64> searchOptionalInteger(const ResultRow &row, QStringView column)
{
    const SqlValue *value = searchColumn(row, column);
    if (value == nullptr || (value->type() != SqlValue::Type::Integer && value->type() != SqlValue::Type::Real)) {
        return std::nullopt;
    }
    return value->toInteger();
}

bool searchFlag(const ResultRow &row, QStringView column)
{
    const std::optional<qint64> stored = searchOptionalInteger(row, column);
    return stored && *stored == 1;
}

// Times are stored as whole seconds; anything else (NULL, an empty text) counts as no time.
std::optional<QDateTime> searchOptionalTime(const ResultRow &row, QStringView column)
{
    const SqlValue *value = searchColumn(row, column);
    if (value == nullptr || value->type() != SqlValue::Type::Integer) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(value->toInteger() * 1000, Qt::LocalTime);
}

QString searchRowText(const ResultRow &row, QStringView column)
{
    return searchOptionalText(row, column).value_or(QString());
}

struct SearchMatch
{
    ScoredRecipe scored;
    QString foldedTitleKey;
    // The folded ingredient names in position order, shared with the ingredient walk.
    const QStringList *foldedIngredients = nullptr;
};

} // namespace

SearchRows readSearchRows(Executor &executor)
{
    SearchRows rows;
    rows.recipes = executor.select(u"SELECT * FROM recipes WHERE deleted_at IS NULL OR deleted_at = ''"_s);
    rows.ingredients = executor.select(u"SELECT ingredients.recipe_id, ingredients.name FROM ingredients "
                                       u"JOIN recipes ON recipes.id = ingredients.recipe_id "
                                       u"WHERE recipes.deleted_at IS NULL OR recipes.deleted_at = '' "
                                       u"ORDER BY ingredients.recipe_id, ingredients.sort_order"_s);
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

bool searchOrderBefore(const ScoredRecipe &a, const ScoredRecipe &b, const QString &selectedCookbookId)
{
    if (a.score != b.score) {
        return a.score > b.score;
    }
    if (a.recipe.isFavorite() != b.recipe.isFavorite()) {
        return a.recipe.isFavorite();
    }
    const bool aSelected = a.recipe.cookbookId() == selectedCookbookId;
    const bool bSelected = b.recipe.cookbookId() == selectedCookbookId;
    if (aSelected != bSelected) {
        return aSelected;
    }
    const std::optional<QDateTime> &aViewed = a.recipe.lastViewedAt();
    const std::optional<QDateTime> &bViewed = b.recipe.lastViewedAt();
    if (aViewed && bViewed) {
        // Equal times make the two equal: no title or id decides between them.
        return *aViewed > *bViewed;
    }
    if (aViewed.has_value() != bViewed.has_value()) {
        return aViewed.has_value();
    }
    const QString aTitle = a.recipe.title().toLower();
    const QString bTitle = b.recipe.title().toLower();
    if (aTitle != bTitle) {
        return aTitle < bTitle;
    }
    return a.recipe.id() < b.recipe.id();
}

Recipe searchRowToRecipe(const ResultRow &row, const QDateTime &now)
{
    Recipe::Fields fields;
    fields.id = searchRowText(row, u"id");
    fields.cookbookId = searchRowText(row, u"cookbook_id");
    fields.title = searchRowText(row, u"title");
    fields.description = searchOptionalText(row, u"description");
    fields.servings = searchOptionalText(row, u"servings");
    fields.prepTimeMinutes = searchOptionalInteger(row, u"prep_time_minutes");
    fields.cookTimeMinutes = searchOptionalInteger(row, u"cook_time_minutes");
    fields.sourceUrl = searchOptionalText(row, u"source_url");
    fields.imagePath = searchOptionalText(row, u"image_path");
    fields.courseId = searchOptionalText(row, u"course_id");
    fields.categoryId = searchOptionalText(row, u"category_id");
    fields.rating = searchOptionalInteger(row, u"rating");
    fields.notes = searchOptionalText(row, u"notes");
    fields.isFavorite = searchFlag(row, u"is_favorite");
    fields.isPinned = searchFlag(row, u"is_pinned");
    fields.deletedAt = searchOptionalTime(row, u"deleted_at");
    fields.lastViewedAt = searchOptionalTime(row, u"last_viewed_at");
    fields.createdAt = searchOptionalTime(row, u"created_at").value_or(now);
    fields.updatedAt = searchOptionalTime(row, u"updated_at").value_or(now);
    return Recipe(std::move(fields));
}

QList<Recipe> computeSearchResults(const SearchRows &rows, const QString &query, const QString &selectedCookbookId, const QDateTime &now)
{
    const QString text = searchText(query);
    if (text.isEmpty()) {
        return {};
    }

    // The ingredient rows come ordered by recipe, so each recipe's names are one run of rows.
    QHash<QString, QStringList> foldedIngredients;
    QSet<QString> ingredientMatches;
    QStringList *current = nullptr;
    QString currentId;
    for (const ResultRow &row : rows.ingredients) {
        const SqlValues &values = row.values();
        const QString recipeId = values.value(0).type() == SqlValue::Type::Text ? values.at(0).toText() : QString();
        const QString name = values.value(1).type() == SqlValue::Type::Text ? values.at(1).toText() : QString();
        if (current == nullptr || recipeId != currentId) {
            currentId = recipeId;
            current = &foldedIngredients[recipeId];
        }
        QString folded = foldAccents(name);
        if (folded.contains(text)) {
            ingredientMatches.insert(recipeId);
        }
        current->append(std::move(folded));
    }

    // Keyed by id, so a row read twice keeps its higher score.
    QHash<QString, qsizetype> indexById;
    std::vector<SearchMatch> matches;
    static const QStringList noIngredients;
    for (const ResultRow &row : rows.recipes) {
        const QString title = searchRowText(row, u"title");
        const QString id = searchRowText(row, u"id");
        const int score = searchScore(foldAccents(title), foldAccents(searchRowText(row, u"description")), ingredientMatches.contains(id), text);
        if (score == 0) {
            continue;
        }
        const auto known = indexById.constFind(id);
        if (known != indexById.cend()) {
            if (matches[std::size_t(*known)].scored.score >= score) {
                continue;
            }
        }
        const auto names = foldedIngredients.constFind(id);
        SearchMatch match {
            .scored = { searchRowToRecipe(row, now), score },
            .foldedTitleKey = foldAccents(title.trimmed()),
            .foldedIngredients = names == foldedIngredients.cend() ? &noIngredients : &*names,
        };
        if (known != indexById.cend()) {
            matches[std::size_t(*known)] = std::move(match);
        } else {
            indexById.insert(id, qsizetype(matches.size()));
            matches.push_back(std::move(match));
        }
    }

    std::stable_sort(matches.begin(), matches.end(), [&selectedCookbookId](const SearchMatch &a, const SearchMatch &b) {
        return searchOrderBefore(a.scored, b.scored, selectedCookbookId);
    });

    QSet<QString> seenKeys;
    QList<Recipe> results;
    results.reserve(qsizetype(matches.size()));
    for (SearchMatch &match : matches) {
        const QString key = match.foldedTitleKey + u'\n' + match.foldedIngredients->join(u'\n');
        if (seenKeys.contains(key)) {
            continue;
        }
        seenKeys.insert(key);
        results.append(std::move(match.scored.recipe));
    }
    return results;
}

} // namespace bw
