#pragma once

#include "app/database/daos/recipedao.h"
#include "app/database/tables/recipes.h"
#include "app/services/pantry/ingredientkey.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

// The recipe collection as cook-from-pantry sees it: every recipe not in the trash, its identical
// copies (the same recipe saved in several cookbooks) as one, every ingredient line keyed. Values,
// built once per change of the recipes and then only read, from any thread.
namespace bw::pantry {

// A key shared by every line that gave it and by the cache of keys: a line holds the key, never a copy.
using SharedIngredientKey = std::shared_ptr<const IngredientKey>;

struct LibraryIngredient
{
    // As stored, not trimmed.
    QString name;
    std::optional<QString> amount;
    std::optional<QString> unit;
    SharedIngredientKey key;
    // The key's signature, made once with the key.
    QString signature;
    // Below a heading of garnishes or serving ideas.
    bool inOptionalSection = false;

    // A line of this name alone, keyed.
    [[nodiscard]] static LibraryIngredient ofName(const QString &name);

    [[nodiscard]] const IngredientKey &ingredientKey() const
    {
        return *key;
    }

    // Keys compare by value: a line keyed afresh equals the line with the cached key.
    friend bool operator==(const LibraryIngredient &a, const LibraryIngredient &b)
    {
        return a.name == b.name && a.amount == b.amount && a.unit == b.unit && *a.key == *b.key && a.signature == b.signature
            && a.inOptionalSection == b.inOptionalSection;
    }
};

// One recipe of the snapshot, standing for all its identical copies.
struct LibraryRecipe
{
    // The preferred copy, as the recipes given hold it (read through LiveRecipeRows, without its long
    // texts).
    Recipe recipe;
    // Every copy's id, the preferred one first.
    QStringList copyIds;
    // The cookbooks of the copies, each once, in the copies' order.
    QStringList cookbookIds;
    bool anyFavourite = false;
    // The latest view of any copy, in UTC, so that every reading of it (the dinner ideas read it for each
    // recipe) is free of the local time zone's rules; none when no copy was viewed.
    std::optional<QDateTime> lastViewedAt;
    // The preferred copy's lines in line order, headings left out.
    QList<LibraryIngredient> ingredients;
    // The preferred copy's title in lower case, as the ranking compares titles.
    QString lowerTitle;

    friend bool operator==(const LibraryRecipe &, const LibraryRecipe &) = default;
};

struct RecipeLibrary
{
    QList<std::shared_ptr<const LibraryRecipe>> recipes;
    // Every copy's id to its recipe's place in recipes.
    QHash<QString, qsizetype> byId;

    // The recipe that has a copy of this id; null when none has.
    [[nodiscard]] std::shared_ptr<const LibraryRecipe> find(const QString &copyId) const;

    // Recipes compare by value.
    friend bool operator==(const RecipeLibrary &a, const RecipeLibrary &b)
    {
        return a.byId == b.byId
            && std::equal(a.recipes.cbegin(), a.recipes.cend(), b.recipes.cbegin(), b.recipes.cend(), [](const auto &x, const auto &y) { return *x == *y; });
    }
};

// The keys of ingredient lines by their text and notes, so that a line is keyed once however often the
// library is built again. Not synchronised: it belongs to one build at a time.
class IngredientKeyCache
{
public:
    // Above this many entries the cache is emptied before a build, which bounds its memory.
    static constexpr qsizetype capacity = 200'000;

    struct Keyed
    {
        SharedIngredientKey key;
        QString signature;
    };

    // The cached key of the line, made and kept on a miss.
    [[nodiscard]] const Keyed &keyFor(const QString &name, const std::optional<QString> &notes);
    [[nodiscard]] qsizetype size() const
    {
        return m_keys.size();
    }
    // Empties the cache when it holds more than its capacity.
    void trim();

private:
    // A line's name and notes, compared and hashed without joining them into one text.
    struct LineText
    {
        QString name;
        QString notes;
        bool hasNotes = false;

        friend bool operator==(const LineText &, const LineText &) = default;
        friend size_t qHash(const LineText &line, size_t seed = 0)
        {
            return qHashMulti(seed, line.name, line.notes, line.hasNotes);
        }
    };

    QHash<LineText, Keyed> m_keys;
};

// The lines of every recipe, keyed and marked for their sections, made once from a read of the ingredient
// rows (grouped by recipe in line order, as RecipeDao::getAllIngredientRows reads them): every build
// over the same rows shares them, so a build after an edit of recipes alone touches no line.
class RecipeLines
{
public:
    struct Entry
    {
        // Headings and blank lines left out.
        QList<LibraryIngredient> lines;
        // Every row's name, headings included, as copies are compared; empty when the rows are the
        // lines (no heading, no blank row), whose names they are: most recipes, which then hold no list
        // of their names.
        QStringList names;
        // A hash of the folded names.
        size_t namesHash = 0;
    };

    RecipeLines() = default;
    // Keys come from the cache, which learns every line it misses. A recipe whose rows give the entry
    // that the earlier lines hold shares that entry, so a read of the rows after an edit of a few
    // recipes makes and frees the lines of those alone.
    RecipeLines(const QList<IngredientRow> &rows, IngredientKeyCache &keys, const RecipeLines *earlier = nullptr);

    // Makes the lines of the recipes named again from their rows (theirs alone, grouped as above); a
    // recipe named that has no rows left loses its lines. The others keep theirs untouched.
    void replaceRecipes(const QSet<QString> &recipeIds, const QList<IngredientRow> &rows, IngredientKeyCache &keys);

    // The recipe's lines; null for a recipe without rows.
    [[nodiscard]] const Entry *find(const QString &recipeId) const;

private:
    QHash<QString, Entry> m_entries;
};

// The library of the recipes (those in the trash left out) over their lines. Copies merge when their
// titles (trimmed, accents and case folded) and their ingredient names, headings included, in order,
// agree.
[[nodiscard]] RecipeLibrary buildRecipeLibrary(const QList<Recipe> &recipes, const RecipeLines &lines);
// The same over the rows, keyed through the cache.
[[nodiscard]] RecipeLibrary buildRecipeLibrary(const QList<Recipe> &recipes, const QList<IngredientRow> &rows, IngredientKeyCache &keys);

} // namespace bw::pantry
