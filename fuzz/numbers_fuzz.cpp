// Numbers in text: the locale-free number reader and writer, and the written amounts of ingredient
// rows ("1 ½", "2-3", "0,5"), which come from imports and from what the user types.

#include "app/utils/ingredient/amount.h"
#include "app/utils/numbertext.h"
#include "fuzz/fuzztarget.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [choice, rest, restSize] = bw::fuzz::takeChoice(data, size);
    const QString text = bw::fuzz::text(rest, restSize);

    if (const std::optional<qint64> integer = bw::numbertext::parseInteger(text)) {
        bw::fuzz::check(bw::numbertext::parseInteger(QString::number(*integer)) == integer);
    }
    if (const std::optional<double> real = bw::numbertext::parseReal(text)) {
        bw::fuzz::check(std::isfinite(*real));
        // The shortest text reads back as the same double.
        bw::fuzz::check(bw::numbertext::parseReal(bw::numbertext::toShortestText(*real)) == real);
        [[maybe_unused]] const QString fixed = bw::numbertext::toFixed(*real, choice % 101);
    }

    if (const std::optional<double> amount = bw::parseAmount(text)) {
        bw::fuzz::check(std::isfinite(*amount));
        [[maybe_unused]] const QString written = bw::formatAmount(*amount);
        [[maybe_unused]] const bool whole = bw::isNearWhole(*amount);
        [[maybe_unused]] const std::optional<QChar> glyph = bw::fractionGlyphFor(*amount - std::floor(*amount));
    }
    if (const std::optional<bw::AmountRange> range = bw::parseAmountRange(text)) {
        bw::fuzz::check(range->low <= range->high);
    }
    return 0;
}
