/*
 * Adds up optional preparation and cooking minutes, words the sum as a short duration and tests an
 * optional id for text, all without stored state.
 */
#include "app/ui/screens/recipe/uncategorized/uncategorizedtexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

int totalMinutes(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes)
{
    // Each part is clamped before the sum, so -10 and 30 give 30, not 20.
    return std::max(0, prepTimeMinutes.value_or(0)) + std::max(0, cookTimeMinutes.value_or(0));
}

QString uncategorizedTimeText(std::optional<int> prepTimeMinutes, std::optional<int> cookTimeMinutes)
{
    const int total = totalMinutes(prepTimeMinutes, cookTimeMinutes);
    if (total <= 0) {
        return {};
    }
    if (total < 60) {
        return QString::number(total) + u" min"_s;
    }
    if (total % 60 == 0) {
        return QString::number(total / 60) + u" hr"_s;
    }
    return u"%1h %2m"_s.arg(total / 60).arg(total % 60);
}

bool lacksTaxonomyId(const std::optional<QString> &id)
{
    return !id || id->isEmpty();
}

} // namespace bw
