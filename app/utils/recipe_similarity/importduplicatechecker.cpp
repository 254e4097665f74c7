/*
 * Labels every recipe of an import batch as an exact or near duplicate of a library recipe, as a
 * near duplicate of an earlier recipe in the batch, or as none. The passes run in that order, and
 * a recipe that has a status keeps it. Near matches are looked up through an index from title word
 * to recipes, so only titles with a common word are compared, and ingredient words are made only
 * for pairs whose titles are already close enough.
 */
#include "app/utils/recipe_similarity/importduplicatechecker.h"

#include "app/utils/ingredient/trimming.h"
#include "app/utils/recipe_similarity/recipesimilarity.h"

#include <QSet>

#include <functional>
#include <optional>
#include <vector>

namespace bw::ImportDuplicateChecker {

namespace {

using RecipeSimilarity::WordSet;

QString exactKey(const QString &title)
{
    // Equality on this key ignores case, so "Apple Pie" and "apple pie" match, while another word
    // order does not.
    return detail::trimmed(title).toString().toLower();
}

// Ingredient words of the recipes of one side, each made the first time it is asked for.
class LazyIngredients
{
public:
    using Source = std::function<QStringList(qsizetype)>;

    LazyIngredients(qsizetype count, Source source) : m_sets(size_t(count)), m_source(std::move(source))
    {
    }

    // The reference stays valid as long as the object: m_sets gets its full size in the
    // constructor and never grows, so two results can be held at once, as the batch pass does.
    const WordSet &at(qsizetype index)
    {
        std::optional<WordSet> &set = m_sets[size_t(index)];
        if (!set) {
            set = RecipeSimilarity::ingredientTokens(m_source(index));
        }
        return *set;
    }

private:
    // An empty optional means not made yet; a recipe without ingredient words holds an empty set
    // and is not made again.
    std::vector<std::optional<WordSet>> m_sets;
    Source m_source;
};

// The first of the candidates sharing a title word with the title, each looked at once, in the
// order of the title's words and within a word in the index's order, that is similar in title and
// ingredients.
template<typename Similar>
bool anySimilar(const WordSet &title, const QHash<QString, QList<qsizetype>> &index, Similar &&similar)
{
    // A candidate sharing two title words stands in two lists of the index; without this it would
    // be compared twice.
    QSet<qsizetype> seen;
    for (const QString &word : title.order) {
        const auto found = index.constFind(word);
        if (found == index.cend()) {
            continue;
        }
        for (const qsizetype candidate : *found) {
            if (seen.contains(candidate)) {
                continue;
            }
            seen.insert(candidate);
            if (similar(candidate)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

QList<DuplicateStatus> check(const QList<LibraryRecipeTitle> &library, const QHash<QString, QStringList> &ingredientNames,
    const QList<DuplicateCandidate> &imported)
{
    QList<DuplicateStatus> statuses(imported.size(), DuplicateStatus::None);

    QSet<QString> libraryTitles;
    for (const LibraryRecipeTitle &recipe : library) {
        libraryTitles.insert(exactKey(recipe.title));
    }
    // The title alone decides here; ingredients are not consulted.
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (libraryTitles.contains(exactKey(imported[i].title))) {
            statuses[i] = DuplicateStatus::ExactExisting;
        }
    }

    QList<WordSet> importedTitles;
    importedTitles.reserve(imported.size());
    for (const DuplicateCandidate &recipe : imported) {
        importedTitles.append(RecipeSimilarity::titleTokens(recipe.title));
    }
    QList<WordSet> libraryTitleWords;
    libraryTitleWords.reserve(library.size());
    QHash<QString, QList<qsizetype>> libraryIndex;
    for (qsizetype j = 0; j < library.size(); ++j) {
        libraryTitleWords.append(RecipeSimilarity::titleTokens(library[j].title));
        for (const QString &word : libraryTitleWords.last().order) {
            libraryIndex[word].append(j);
        }
    }

    LazyIngredients importedIngredients(imported.size(), [&imported](qsizetype i) { return imported[i].ingredients; });
    // A library recipe with no entry in ingredientNames gets an empty list, and so scores 0
    // against any import.
    LazyIngredients libraryIngredients(library.size(), [&library, &ingredientNames](qsizetype j) { return ingredientNames.value(library[j].id); });

    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::None) {
            continue;
        }
        const bool near = anySimilar(importedTitles[i], libraryIndex, [&](qsizetype j) {
            return RecipeSimilarity::jaccard(importedTitles[i], libraryTitleWords[j]) >= titleThreshold
                && RecipeSimilarity::jaccard(importedIngredients.at(i), libraryIngredients.at(j)) >= ingredientThreshold;
        });
        if (near) {
            statuses[i] = DuplicateStatus::NearExisting;
        }
    }

    QHash<QString, QList<qsizetype>> batchIndex;
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] == DuplicateStatus::None) {
            const bool near = anySimilar(importedTitles[i], batchIndex, [&](qsizetype k) {
                return RecipeSimilarity::jaccard(importedTitles[i], importedTitles[k]) >= titleThreshold
                    && RecipeSimilarity::jaccard(importedIngredients.at(i), importedIngredients.at(k)) >= ingredientThreshold;
            });
            if (near) {
                statuses[i] = DuplicateStatus::NearInternal;
            }
        }
        // Indexed only after its own search, so i never meets itself, and of two similar recipes
        // the later one is marked. Recipes that already have a status are indexed too, so a later
        // one can still match them.
        for (const QString &word : importedTitles[i].order) {
            batchIndex[word].append(i);
        }
    }
    return statuses;
}

} // namespace bw::ImportDuplicateChecker
