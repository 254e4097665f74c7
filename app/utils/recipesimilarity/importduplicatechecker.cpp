/*
 * Marks imported recipes in up to three passes: equal titles against the library, near matches
 * against the library, then near matches against earlier recipes of the same batch. The later
 * passes skip recipes that already have a status, so an earlier verdict is never overwritten. The
 * near passes find candidates through an index from title word to recipe positions, filter them by
 * title overlap, and only then compare ingredients. All word sets are numbered by one shared
 * WordNumbers; with separate ones, equal numbers would not mean equal words.
 */
#include "app/utils/recipesimilarity/importduplicatechecker.h"

#include "app/utils/ingredient/trimming.h"
#include "app/utils/recipesimilarity/recipesimilarity.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace bw::ImportDuplicateChecker {

namespace {

// A word set as sorted word numbers, so that two sets meet in one merge.
using Words = std::vector<int>;

QString exactKey(const QString &title)
{
    // Accents are kept here, so "Crème" and "Creme" have different keys; such a pair can still
    // meet in the near passes, whose words are folded.
    return detail::trimmed(title).toString().toLower();
}

// Numbers words as they first come, so that sets compare as integers.
class WordNumbers
{
public:
    Words numbered(const RecipeSimilarity::WordSet &set)
    {
        Words words;
        words.reserve(size_t(set.order.size()));
        for (const QString &word : set.order) {
            const auto found = m_numbers.constFind(word);
            // The size is read before the insertion, so the first word gets 0, the second 1, and
            // so on without gaps.
            words.push_back(found != m_numbers.cend() ? *found : *m_numbers.insert(word, int(m_numbers.size())));
        }
        // jaccard merges its inputs and needs them ascending. No number repeats, as order holds
        // each word once.
        std::sort(words.begin(), words.end());
        return words;
    }

private:
    QHash<QString, int> m_numbers;
};

// Merges two ascending sets without repeats: {0, 1, 2} and {0, 2, 3} share 2 of 4 different words
// and give 0.5.
double jaccard(const Words &a, const Words &b)
{
    // Two empty sets would divide 0 by 0 below. The 0 also means that two recipes without
    // ingredient words are never near duplicates, however alike their titles.
    if (a.empty() && b.empty()) {
        return 0.0;
    }
    size_t shared = 0;
    auto left = a.cbegin();
    auto right = b.cbegin();
    while (left != a.cend() && right != b.cend()) {
        if (*left < *right) {
            ++left;
        } else if (*right < *left) {
            ++right;
        } else {
            ++shared;
            ++left;
            ++right;
        }
    }
    return double(shared) / double(a.size() + b.size() - shared);
}

// Two sets can reach the threshold only when the smaller holds at least that share of the larger.
bool sizesAllow(const Words &a, const Words &b, double threshold)
{
    // With a threshold of 0.8, sizes 4 and 5 pass (4 >= 4.0) and sizes 3 and 4 do not (3 < 3.2),
    // which spares the merge.
    const size_t smaller = std::min(a.size(), b.size());
    const size_t larger = std::max(a.size(), b.size());
    return larger > 0 && double(smaller) >= threshold * double(larger);
}

// Ingredient words of the recipes of one side, each made the first time it is asked for.
class LazyIngredients
{
public:
    using Source = std::function<QStringList(qsizetype)>;

    LazyIngredients(qsizetype count, Source source, WordNumbers &numbers) : m_sets(size_t(count)), m_source(std::move(source)), m_numbers(numbers)
    {
    }

    const Words &at(qsizetype index)
    {
        // m_sets has its full size from the constructor on and is never resized, so a returned
        // reference stays valid while another index is filled. The batch pass relies on this,
        // holding two references into one object at once.
        std::optional<Words> &set = m_sets[size_t(index)];
        if (!set) {
            set = m_numbers.numbered(RecipeSimilarity::ingredientTokens(m_source(index)));
        }
        return *set;
    }

private:
    std::vector<std::optional<Words>> m_sets;
    Source m_source;
    WordNumbers &m_numbers;
};

// Whether any candidate sharing a title word is similar, each candidate looked at once, in the order
// of the title's words and within a word in the index's order. seen holds, per candidate, the last
// search that looked at it.
template<typename Similar>
bool anySimilar(const RecipeSimilarity::WordSet &title,
    const QHash<QString, std::vector<qsizetype>> &index,
    std::vector<qsizetype> &seen,
    qsizetype search,
    Similar &&similar)
{
    for (const QString &word : title.order) {
        const auto found = index.constFind(word);
        if (found == index.cend()) {
            continue;
        }
        for (const qsizetype candidate : *found) {
            // A candidate that shares several words is listed under each of them. Comparing with
            // the search number saves clearing seen between searches, but needs a different number
            // for each search over the same seen.
            if (seen[size_t(candidate)] == search) {
                continue;
            }
            seen[size_t(candidate)] = search;
            if (similar(candidate)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

QList<DuplicateStatus> check(
    const QList<LibraryRecipeTitle> &library, const QHash<QString, QStringList> &ingredientNames, const QList<DuplicateCandidate> &imported)
{
    QList<DuplicateStatus> statuses(imported.size(), DuplicateStatus::None);

    QSet<QString> libraryTitles;
    libraryTitles.reserve(library.size());
    for (const LibraryRecipeTitle &recipe : library) {
        libraryTitles.insert(exactKey(recipe.title));
    }
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (libraryTitles.contains(exactKey(imported[i].title))) {
            statuses[i] = DuplicateStatus::ExactExisting;
        }
    }

    WordNumbers numbers;
    QList<RecipeSimilarity::WordSet> importedTitles;
    std::vector<Words> importedTitleWords;
    importedTitles.reserve(imported.size());
    for (const DuplicateCandidate &recipe : imported) {
        importedTitles.append(RecipeSimilarity::titleTokens(recipe.title));
        importedTitleWords.push_back(numbers.numbered(importedTitles.last()));
    }
    std::vector<Words> libraryTitleWords;
    libraryTitleWords.reserve(size_t(library.size()));
    QHash<QString, std::vector<qsizetype>> libraryIndex;
    for (qsizetype j = 0; j < library.size(); ++j) {
        const RecipeSimilarity::WordSet title = RecipeSimilarity::titleTokens(library[j].title);
        libraryTitleWords.push_back(numbers.numbered(title));
        for (const QString &word : title.order) {
            libraryIndex[word].push_back(j);
        }
    }

    LazyIngredients importedIngredients(
        imported.size(), [&imported](qsizetype i) { return imported[i].ingredients; }, numbers);
    LazyIngredients libraryIngredients(
        library.size(), [&library, &ingredientNames](qsizetype j) { return ingredientNames.value(library[j].id); }, numbers);
    const auto similar
        = [](const Words &title, const Words &otherTitle, LazyIngredients &ingredients, qsizetype i, LazyIngredients &otherIngredients, qsizetype j) {
              // Titles are judged first, so ingredient words are made only for recipes in a pair
              // that passes here.
              if (!sizesAllow(title, otherTitle, titleThreshold) || jaccard(title, otherTitle) < titleThreshold) {
                  return false;
              }
              return jaccard(ingredients.at(i), otherIngredients.at(j)) >= ingredientThreshold;
          };

    // Searches are numbered by i from 0, so -1 marks a candidate that no search has looked at.
    std::vector<qsizetype> seenLibrary(size_t(library.size()), -1);
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::None) {
            continue;
        }
        if (anySimilar(importedTitles[i], libraryIndex, seenLibrary, i, [&](qsizetype j) {
                return similar(importedTitleWords[size_t(i)], libraryTitleWords[size_t(j)], importedIngredients, i, libraryIngredients, j);
            })) {
            statuses[i] = DuplicateStatus::NearExisting;
        }
    }

    QHash<QString, std::vector<qsizetype>> batchIndex;
    std::vector<qsizetype> seenBatch(size_t(imported.size()), -1);
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] == DuplicateStatus::None) {
            if (anySimilar(importedTitles[i], batchIndex, seenBatch, i, [&](qsizetype k) {
                    return similar(importedTitleWords[size_t(i)], importedTitleWords[size_t(k)], importedIngredients, i, importedIngredients, k);
                })) {
                statuses[i] = DuplicateStatus::NearInternal;
            }
        }
        // Added only after its own search, so that a recipe never meets itself, and whatever its
        // status, so that a later recipe can be NearInternal to one the library already holds.
        for (const QString &word : importedTitles[i].order) {
            batchIndex[word].push_back(i);
        }
    }
    return statuses;
}

} // namespace bw::ImportDuplicateChecker
