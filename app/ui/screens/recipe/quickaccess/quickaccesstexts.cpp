/*
 * Turns a recipe's minutes into the short time label of a card, and an available width into a
 * number of grid columns.
 */
#include "app/ui/screens/recipe/quickaccess/quickaccesstexts.h"

#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"

using namespace Qt::StringLiterals;

namespace bw {

QString cardTimeText(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes, CardTimeForm form)
{
    const int total = totalMinutes(prepTimeMinutes, cookTimeMinutes);
    if (total <= 0) {
        return {};
    }
    if (total < 60) {
        return QString::number(total) + (form == CardTimeForm::Grid ? u"m"_s : u" min"_s);
    }
    // 75 minutes give 1 hour and 15 left over, so "1h 15m"; 120 leave 0 and give "2h".
    const int hours = total / 60;
    const int minutes = total % 60;
    if (minutes == 0) {
        return QString::number(hours) + u'h';
    }
    return u"%1h %2m"_s.arg(hours).arg(minutes);
}

int quickAccessGridColumns(double availableWidth)
{
    // The widest limit is tested first, so each later test covers only narrower widths: 899 gives
    // 3.
    if (availableWidth >= 1200) {
        return 5;
    }
    if (availableWidth >= 900) {
        return 4;
    }
    if (availableWidth >= 600) {
        return 3;
    }
    return 2;
}

} // namespace bw
