#include "app/services/pantry/recipelibrary.h"

#include "app/utils/text/textutils.h"

#include <QMultiHash>
#include <QStringList>

#include <algorithm>

namespace bw::pantry {

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView headingNotes = u"__header__";

bool isHeading(const IngredientRow &row)
{
    return row.notes && *row.notes == headingNotes;
}

// The copy first that a screen should open: a favourite, else the one viewed last (a viewed one before
// one never viewed), else the smaller id.
bool preferredCopyFirst(const Recipe &a, const Recipe &b)
{
    if (a.isFavorite() != b.isFavorite()) {
        return a.isFavorite();
    }
    const std::optional<QDateTime> &viewedA = a.lastViewedAt();
    const std::optional<QDateTime> &viewedB = b.lastViewedAt();
    if (viewedA && viewedB && *viewedA != *viewedB) {
        return *viewedA > *viewedB;
    }
    if (viewedA.has_value() != viewedB.has_value()) {
        return viewedA.has_value();
    }
    return a.id() < b.id();
}

// The rows of one recipe: a stretch of the rows, which come grouped by recipe.
struct RowSpan
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

QList<LibraryIngredient> libraryIngredients(const QList<IngredientRow> &rows, RowSpan span, IngredientKeyCache &keys)
{
    QList<LibraryIngredient> ingredients;
    ingredients.reserve(span.end - span.begin);
    bool optionalSection = false;
    for (qsizetype i = span.begin; i < span.end; ++i) {
        const IngredientRow &row = rows.at(i);
        if (isHeading(row)) {
            optionalSection = isOptionalSectionHeading(row.name);
            continue;
        }
        if (std::all_of(row.name.cbegin(), row.name.cend(), [](QChar unit) { return unit.isSpace(); })) {
            continue;
        }
        const IngredientKeyCache::Keyed &keyed = keys.keyFor(row.name, row.notes);
        ingredients.append({ row.name, row.amount, row.unit, keyed.key, keyed.signature, optionalSection });
    }
    return ingredients;
}

} // namespace

std::shared_ptr<const LibraryRecipe> RecipeLibrary::find(const QString &copyId) const
{
    const auto found = byId.constFind(copyId);
    return found == byId.cend() ? nullptr : recipes.at(*found);
}

LibraryIngredient LibraryIngredient::ofName(const QString &name)
{
    auto key = std::make_shared<const IngredientKey>(ingredientKeyFor(name));
    QString signature = key->signature();
    return { name, std::nullopt, std::nullopt, std::move(key), std::move(signature), false };
}

const IngredientKeyCache::Keyed &IngredientKeyCache::keyFor(const QString &name, const std::optional<QString> &notes)
{
    const LineText line { name, notes.value_or(QString()), notes.has_value() };
    if (const auto found = m_keys.constFind(line); found != m_keys.cend()) {
        return *found;
    }
    auto key = std::make_shared<const IngredientKey>(ingredientKeyFor(name, notes && !notes->isEmpty() ? *notes : QString()));
    QString signature = key->signature();
    return *m_keys.insert(line, { std::move(key), std::move(signature) });
}

void IngredientKeyCache::trim()
{
    if (m_keys.size() > capacity) {
        m_keys.clear();
    }
}

RecipeLibrary buildRecipeLibrary(const QList<Recipe> &recipes, const QList<IngredientRow> &rows, IngredientKeyCache &keys)
{
    QHash<QString, RowSpan> rowsOf;
    rowsOf.reserve(recipes.size());
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i + 1;
        while (end < rows.size() && rows.at(end).recipeId == rows.at(i).recipeId) {
            ++end;
        }
        rowsOf.insert(rows.at(i).recipeId, { i, end });
        i = end;
    }

    // The copies of each recipe by their copy text (the folded title, then the folded names): groups in
    // the order first met, found by a hash of that text and told apart by the text itself, folded
    // again only for recipes whose hashes agree. A text kept for each recipe would cost a library of
    // 100,000 recipes some 60 MB on every build.
    const auto foldedParts = [&rowsOf, &rows](const Recipe &recipe) {
        QStringList parts { foldAccents(recipe.title().trimmed()) };
        const RowSpan span = rowsOf.value(recipe.id());
        for (qsizetype i = span.begin; i < span.end; ++i) {
            parts.append(foldAccents(rows.at(i).name));
        }
        return parts;
    };
    QMultiHash<size_t, qsizetype> groupsByHash;
    groupsByHash.reserve(recipes.size());
    QList<QList<const Recipe *>> groups;
    for (const Recipe &recipe : recipes) {
        if (recipe.deletedAt()) {
            continue;
        }
        size_t hash = qHash(foldAccents(recipe.title().trimmed()));
        const RowSpan span = rowsOf.value(recipe.id());
        for (qsizetype i = span.begin; i < span.end; ++i) {
            hash = qHashMulti(hash, foldAccents(rows.at(i).name));
        }
        qsizetype group = -1;
        for (auto candidate = groupsByHash.constFind(hash); candidate != groupsByHash.cend() && candidate.key() == hash; ++candidate) {
            if (foldedParts(*groups.at(*candidate).first()) == foldedParts(recipe)) {
                group = *candidate;
                break;
            }
        }
        if (group < 0) {
            group = groups.size();
            groupsByHash.insert(hash, group);
            groups.append(QList<const Recipe *>());
        }
        groups[group].append(&recipe);
    }

    RecipeLibrary library;
    library.recipes.reserve(groups.size());
    library.byId.reserve(recipes.size());
    for (QList<const Recipe *> &copies : groups) {
        std::sort(copies.begin(), copies.end(), [](const Recipe *a, const Recipe *b) { return preferredCopyFirst(*a, *b); });
        auto entry = std::make_shared<LibraryRecipe>(LibraryRecipe { .recipe = *copies.first() });
        for (const Recipe *copy : copies) {
            entry->copyIds.append(copy->id());
            if (!entry->cookbookIds.contains(copy->cookbookId())) {
                entry->cookbookIds.append(copy->cookbookId());
            }
            entry->anyFavourite = entry->anyFavourite || copy->isFavorite();
            if (copy->lastViewedAt() && (!entry->lastViewedAt || *copy->lastViewedAt() > *entry->lastViewedAt)) {
                entry->lastViewedAt = copy->lastViewedAt();
            }
            library.byId.insert(copy->id(), library.recipes.size());
        }
        entry->ingredients = libraryIngredients(rows, rowsOf.value(entry->recipe.id()), keys);
        entry->lowerTitle = entry->recipe.title().toLower();
        library.recipes.append(std::move(entry));
    }
    return library;
}

} // namespace bw::pantry
