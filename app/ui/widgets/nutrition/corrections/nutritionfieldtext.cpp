/*
 * Cuts typed text down to the number a field keeps and turns numbers into display text or an int
 * count. The functions share no state.
 */
#include "app/ui/widgets/nutrition/corrections/nutritionfieldtext.h"

#include "app/utils/numbertext.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

QString leadingDecimalOf(const QString &text)
{
    // "1.2.3" stops at the second point with end at 3, so "1.2" stays; a lone "." is kept too.
    qsizetype end = 0;
    bool point = false;
    for (; end < text.size(); ++end) {
        const QChar each = text.at(end);
        if (each == u'.' && !point) {
            point = true;
        } else if (each < u'0' || each > u'9') {
            break;
        }
    }
    return text.left(end);
}

QString wholeNumberText(std::optional<double> value)
{
    if (!value) {
        return {};
    }
    const double whole = std::round(*value);
    // toFixed writes an exponent only from 1e21 on, and "-0" for a negative value that rounds to zero.
    return whole == 0 ? u"0"_s : numbertext::toFixed(whole, 0);
}

QString scaleText(double scale)
{
    return numbertext::toShortestText(scale) + u'x';
}

int wholeCountOf(double value)
{
    // NaN fails both range comparisons below and would otherwise come out as the largest int.
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::round(value);
    // Limits are tested as doubles because casting an out-of-range double to int is undefined.
    if (whole <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return whole < double(std::numeric_limits<int>::max()) ? int(whole) : std::numeric_limits<int>::max();
}

} // namespace bw::nutrition
