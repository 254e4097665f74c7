// The ingredient-line grammar, line by line over a pasted list, as the import and the editor read it.

#include "app/utils/ingredient/ingredientline.h"
#include "fuzz/fuzztarget.h"

#include <QStringList>

// Nothing here is checked with check(): the results are dropped, so a run fails only when one of
// the calls itself faults.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);
    // Bit 0 turns ranges on and bit 1 picks the Meal-Master reader, so a seed ending in a line
    // break (10, binary 1010) runs with ranges off and Meal-Master on.
    const bw::IngredientParseOptions options { .ranges = (choice & 1) != 0 };
    const bool mealMaster = (choice & 2) != 0;
    // Empty lines are kept, so even empty input parses one empty line.
    for (const QString &line : text.split(u'\n')) {
        const QString read = mealMaster ? bw::mealMasterIngredient(line) : bw::stripListMarker(line);
        const bw::ParsedIngredient parsed = bw::parseIngredient(read, options);
        [[maybe_unused]] const QString written = parsed.toString();
        [[maybe_unused]] const std::optional<QString> amount = parsed.amountText();
        if (parsed.unit) {
            [[maybe_unused]] const QString unit = bw::normalizeUnit(*parsed.unit);
        }
    }
    return 0;
}
