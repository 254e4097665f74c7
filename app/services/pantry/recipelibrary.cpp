#include "app/services/pantry/recipelibrary.h"

#include "app/utils/text/textutils.h"

#include <QMultiHash>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <span>
#include <vector>

namespace bw::pantry {

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView headingNotes = u"__header__";

// The hash of foldAccents(text), made without a folded copy when the text is ASCII (as most are), so
// that hashing a library's names and titles allocates nothing for them.
size_t foldedHash(QStringView text, size_t seed)
{
    if (!isAscii(text)) {
        return qHash(QStringView(foldAccents(text.toString())), seed);
    }
    QVarLengthArray<char16_t, 256> lower(text.size());
    std::transform(text.cbegin(), text.cend(), lower.begin(), [](QChar unit) {
        const char16_t code = unit.unicode();
        return code >= u'A' && code <= u'Z' ? char16_t(code + (u'a' - u'A')) : code;
    });
    return qHash(QStringView(lower.data(), lower.size()), seed);
}

// The rows of one recipe share one text of its id, which is compared only when it is not shared.
bool sameRecipe(const QString &a, const QString &b)
{
    return a.isSharedWith(b) || a == b;
}

bool isHeading(const IngredientRow &row)
{
    return row.notes && *row.notes == headingNotes;
}

bool isBlank(const QString &name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar unit) { return unit.isSpace(); });
}

// Every row's name, in row order: the names kept, else those of the lines.
template<typename Visit>
void forEachName(const RecipeLines::Entry &entry, Visit &&visit)
{
    if (!entry.names.isEmpty() || entry.lines.isEmpty()) {
        std::for_each(entry.names.cbegin(), entry.names.cend(), visit);
        return;
    }
    for (const LibraryIngredient &line : entry.lines) {
        visit(line.name);
    }
}

// Whether the rows of one recipe give the entry: the same names, and the same lines under the keys that
// the cache gives them.
bool rowsGive(std::span<const IngredientRow> rows, const RecipeLines::Entry &entry, IngredientKeyCache &keys)
{
    const bool namesKept = !entry.names.isEmpty();
    if ((namesKept ? entry.names.size() : entry.lines.size()) != qsizetype(rows.size())) {
        return false;
    }
    qsizetype line = 0;
    bool optionalSection = false;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const IngredientRow &row = rows[std::size_t(i)];
        if (namesKept && entry.names.at(i) != row.name) {
            return false;
        }
        if (isHeading(row)) {
            optionalSection = isOptionalSectionHeading(row.name);
            continue;
        }
        if (isBlank(row.name)) {
            continue;
        }
        if (line == entry.lines.size()) {
            return false;
        }
        // A key of the cache stands for one text and notes, so the same key means the same notes.
        const LibraryIngredient &kept = entry.lines.at(line++);
        if (kept.name != row.name || kept.amount != row.amount || kept.unit != row.unit || kept.inOptionalSection != optionalSection
            || kept.key != keys.keyFor(row.name, row.notes).key) {
            return false;
        }
    }
    return line == entry.lines.size();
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

RecipeLines::RecipeLines(const QList<IngredientRow> &rows, IngredientKeyCache &keys, const RecipeLines *earlier)
{
    qsizetype recipeCount = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        recipeCount += i == 0 || !sameRecipe(rows.at(i).recipeId, rows.at(i - 1).recipeId) ? 1 : 0;
    }
    m_entries.reserve(recipeCount);
    for (qsizetype i = 0; i < rows.size();) {
        const QString &recipeId = rows.at(i).recipeId;
        qsizetype end = i + 1;
        while (end < rows.size() && sameRecipe(rows.at(end).recipeId, recipeId)) {
            ++end;
        }
        const std::span<const IngredientRow> recipeRows(rows.constData() + i, std::size_t(end - i));
        i = end;
        const Entry *kept = earlier ? earlier->find(recipeId) : nullptr;
        if (kept && rowsGive(recipeRows, *kept, keys)) {
            m_entries.insert(recipeId, *kept);
            continue;
        }
        Entry entry;
        entry.lines.reserve(qsizetype(recipeRows.size()));
        bool optionalSection = false;
        for (const IngredientRow &row : recipeRows) {
            entry.namesHash = qHashMulti(entry.namesHash, foldedHash(row.name, 0));
            if (isHeading(row)) {
                optionalSection = isOptionalSectionHeading(row.name);
                continue;
            }
            if (isBlank(row.name)) {
                continue;
            }
            const IngredientKeyCache::Keyed &keyed = keys.keyFor(row.name, row.notes);
            entry.lines.append({ row.name, row.amount, row.unit, keyed.key, keyed.signature, optionalSection });
        }
        if (entry.lines.size() != qsizetype(recipeRows.size())) {
            entry.names.reserve(qsizetype(recipeRows.size()));
            for (const IngredientRow &row : recipeRows) {
                entry.names.append(row.name);
            }
        }
        m_entries.insert(recipeId, std::move(entry));
    }
}

void RecipeLines::replaceRecipes(const QSet<QString> &recipeIds, const QList<IngredientRow> &rows, IngredientKeyCache &keys)
{
    for (const QString &recipeId : recipeIds) {
        m_entries.remove(recipeId);
    }
    RecipeLines changed(rows, keys);
    for (auto entry = changed.m_entries.begin(); entry != changed.m_entries.end(); ++entry) {
        m_entries.insert(entry.key(), std::move(entry.value()));
    }
}

const RecipeLines::Entry *RecipeLines::find(const QString &recipeId) const
{
    const auto found = m_entries.constFind(recipeId);
    return found == m_entries.cend() ? nullptr : &*found;
}

RecipeLibrary buildRecipeLibrary(const QList<Recipe> &recipes, const QList<IngredientRow> &rows, IngredientKeyCache &keys)
{
    return buildRecipeLibrary(recipes, RecipeLines(rows, keys));
}

RecipeLibrary buildRecipeLibrary(const QList<Recipe> &recipes, const RecipeLines &lines)
{
    static const RecipeLines::Entry noLines;
    const auto linesOf = [&lines](const Recipe &recipe) {
        const RecipeLines::Entry *entry = lines.find(recipe.id());
        return entry ? entry : &noLines;
    };
    // The copies of each recipe by their copy text (the folded title, then the folded names): groups in
    // the order first met, found by a hash of that text and told apart by the text itself, folded
    // again only for recipes whose hashes agree.
    const auto foldedParts = [&linesOf](const Recipe &recipe) {
        QStringList parts { foldAccents(recipe.title().trimmed()) };
        forEachName(*linesOf(recipe), [&parts](const QString &name) { parts.append(foldAccents(name)); });
        return parts;
    };
    QMultiHash<size_t, qsizetype> groupsByHash;
    groupsByHash.reserve(recipes.size());
    // Most recipes have no copy: a group of one holds it in place, with no list of its own to allocate.
    using Copies = QVarLengthArray<const Recipe *, 1>;
    std::vector<Copies> groups;
    groups.reserve(std::size_t(recipes.size()));
    for (const Recipe &recipe : recipes) {
        if (recipe.deletedAt()) {
            continue;
        }
        const size_t hash = qHashMulti(linesOf(recipe)->namesHash, foldedHash(QStringView(recipe.title()).trimmed(), 0));
        qsizetype group = -1;
        for (auto candidate = groupsByHash.constFind(hash); candidate != groupsByHash.cend() && candidate.key() == hash; ++candidate) {
            if (foldedParts(*groups.at(std::size_t(*candidate)).first()) == foldedParts(recipe)) {
                group = *candidate;
                break;
            }
        }
        if (group < 0) {
            group = qsizetype(groups.size());
            groupsByHash.insert(hash, group);
            groups.emplace_back();
        }
        groups[std::size_t(group)].append(&recipe);
    }

    RecipeLibrary library;
    library.recipes.reserve(qsizetype(groups.size()));
    library.byId.reserve(recipes.size());
    for (Copies &copies : groups) {
        std::sort(copies.begin(), copies.end(), [](const Recipe *a, const Recipe *b) { return preferredCopyFirst(*a, *b); });
        auto entry = std::make_shared<LibraryRecipe>(LibraryRecipe { .recipe = *copies.first() });
        for (const Recipe *copy : copies) {
            entry->copyIds.append(copy->id());
            if (!entry->cookbookIds.contains(copy->cookbookId())) {
                entry->cookbookIds.append(copy->cookbookId());
            }
            entry->anyFavourite = entry->anyFavourite || copy->isFavorite();
            if (copy->lastViewedAt() && (!entry->lastViewedAt || *copy->lastViewedAt() > *entry->lastViewedAt)) {
                entry->lastViewedAt = copy->lastViewedAt()->toUTC();
            }
            library.byId.insert(copy->id(), library.recipes.size());
        }
        entry->ingredients = linesOf(entry->recipe)->lines;
        entry->lowerTitle = entry->recipe.title().toLower();
        library.recipes.append(std::move(entry));
    }
    return library;
}

} // namespace bw::pantry
