// The fact lines of recipes: times ("PT1H30M", "1:30", "about 20", "1 Stunde 20 Minuten"), ratings,
// yields ("Serves 4-6", "Makes 2 dozen"), mixed numbers and whole fact lines, one line of the input at
// a time, as the text parser and the page readers meet them.

#include "app/services/import/engine/text/recipemetadata.h"
#include "app/services/import/engine/text/servingsyields.h"
#include "app/services/import/engine/text/timevalues.h"
#include "app/services/import/engine/text/yieldsdurations.h"
#include "fuzz/fuzztarget.h"

#include <QStringList>

namespace rt = bw::recipetext;

namespace {

// An absent value passes, since a reader may find no time in a line; one that is present must lie
// from 0 to longestRecipeMinutes, both ends included.
void checkMinutes(const std::optional<int> &minutes)
{
    bw::fuzz::check(!minutes || (*minutes >= 0 && *minutes <= rt::longestRecipeMinutes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);
    // Bit 0 of the choice says whether content has begun and the two bits above it pick one of
    // four sections. A choice of 5 (binary 101) gives contentBegun true and section 5 >> 1 = 2.
    // The same options hold for every line of the input.
    const rt::MetadataOptions options { .contentBegun = (choice & 1) != 0, .section = rt::Section((choice >> 1) % 4) };

    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        checkMinutes(rt::parseTimeString(trimmed));
        checkMinutes(rt::parseTimeValue(trimmed));
        checkMinutes(rt::isoDurationMinutes(line));
        // These three results have no range to hold, so running the readers is the whole test:
        // they must only return.
        [[maybe_unused]] const std::optional<int> clock = rt::clockMinutes(line);
        [[maybe_unused]] const std::optional<double> rough = rt::roughMinutes(line);
        [[maybe_unused]] const std::optional<int> words = rt::minutesInWords(line);
        if (const std::optional<int> stars = rt::starsOutOfFive(line)) {
            bw::fuzz::check(*stars >= 1 && *stars <= 5);
        }
        if (const std::optional<rt::YieldStatement> yield = rt::yieldIn(line)) {
            // The span found must lie inside the line, because its end is the index handed to
            // measureUnitAt next. That end may equal line.size(), when the yield runs to the end
            // of the line.
            bw::fuzz::check(yield->start >= 0 && yield->length >= 0 && yield->start + yield->length <= line.size());
            [[maybe_unused]] const bool unit = rt::measureUnitAt(line, yield->start + yield->length);
        }
        [[maybe_unused]] const std::optional<double> mixed = rt::mixedNumber(trimmed);
        [[maybe_unused]] const std::optional<int> duration = rt::durationMinutes(line);
        [[maybe_unused]] const QString plain = rt::withoutLeadingSymbols(line);
        [[maybe_unused]] const std::optional<rt::MetadataResult> facts = rt::extractMetadata(line, options);
        [[maybe_unused]] const std::optional<QString> servings = rt::servingsInHeader(line);
        [[maybe_unused]] const std::optional<QString> label = rt::bareLabel(line);
    }
    return 0;
}
