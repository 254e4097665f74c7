#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// The step text with every quantity of an ingredient scaled by the servings factor: "Mix 2 cups flour
// with 3 eggs" × 2 gives "Mix 4 cups flour with 6 eggs". Temperatures, oven and mixer settings, times,
// sizes, percentages, step numbers, clock times, vessel sizes, shares ("½ the dough") and numbers in
// parentheses stay as written. A number without a unit counts only when one of the ingredients (the
// head nouns of the ingredient lines) follows within four words. Reads English, German, French,
// Spanish, Italian, Portuguese, Dutch and Polish words. A factor of exactly 1 or an empty text gives the
// text unchanged.
[[nodiscard]] QString scaleInstructionText(const QString &text, const QStringList &ingredientLines, double factor);

} // namespace bw
