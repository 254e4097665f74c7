#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Which imported recipes the library holds already, or an earlier recipe of the same batch repeats,
// judged from titles and ingredient words. A pure function of plain copies, so that it can run on
// any worker.
namespace bw {

// In this order: no duplicate; a library recipe of the same title; a library recipe of a similar
// title and similar ingredients; an earlier imported recipe of a similar title and ingredients.
enum class DuplicateStatus { None, ExactExisting, NearExisting, NearInternal };

struct LibraryRecipeTitle
{
    QString id;
    QString title;
};

struct DuplicateCandidate
{
    QString title;
    QStringList ingredients;
};

namespace ImportDuplicateChecker {

inline constexpr double titleThreshold = 0.8;
inline constexpr double ingredientThreshold = 0.7;

// One status per imported recipe, in order. ingredientNames holds the names of a library recipe's
// ingredient rows by its id; a recipe without an entry has none. Titles are only compared with
// titles that share a word, and a recipe's ingredient words are made once, when first needed.
[[nodiscard]] QList<DuplicateStatus> check(
    const QList<LibraryRecipeTitle> &library, const QHash<QString, QStringList> &ingredientNames, const QList<DuplicateCandidate> &imported);

} // namespace ImportDuplicateChecker

} // namespace bw
