#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The rows that add nothing worth counting to a recipe's nutrition, decided before any food table is
// asked: bones cooked for stock, plain water or ice, what is not eaten (skewers, foil, food colouring,
// cooking spray), seasonings added to taste, and pinches of salt or pepper. Fixed English word rules
// over the row's English name, notes, amount and unit. Pure functions, safe from any thread.
namespace bw::nutrition {

// In order of precedence: a row that meets several rules takes the first.
enum class ZeroCalorieReason {
    Bones,
    Water,
    NotEaten,
    ToTaste,
    Seasoning,
};

// The name written to the log and the benchmark's output ("bones", "notEaten", ...).
[[nodiscard]] QStringView nameOf(ZeroCalorieReason reason);
// The English description a row result carries ("Bones for stock, not eaten").
[[nodiscard]] QString descriptionOf(ZeroCalorieReason reason);

// The parts of an ingredient row the rules read; an absent amount differs from a blank one only in
// that a pinch phrase gives an absent amount the amount 1.
struct ZeroCalorieRow
{
    std::optional<QString> amount;
    QString unit;
    QString notes;
};

// Why the row with the given English name counts as zero calories, or nothing when it counts.
//
// Beside the fixed word lists: a tool, wrapping or container ("skewers", "cedar plank") is not eaten
// only when no food of the built-in table stands beside it ("chicken skewers" is chicken); a seasoning
// to taste is matched as whole words, and a name whose head word is a food of the built-in table that is
// no spice, herb, salt or pepper ("pepper jack cheese", "cinnamon sugar") stays counted; a "T-bone" is a
// cut of meat, not bones.
[[nodiscard]] std::optional<ZeroCalorieReason> zeroCalorieReasonOf(const ZeroCalorieRow &row, const QString &englishName);

} // namespace bw::nutrition
