/*
 * Holds the width limits of the list pane as plain functions, and reads and writes each layout's
 * width in the preferences.
 */
#include "app/ui/layouts/masterdetailwidth.h"

#include "app/platform/preferences.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace masterdetail {

// The list pane may take what the detail pane's minimum leaves over, but in a narrow layout it
// keeps its own minimum and the detail pane gets less.
double upperBound(double availableWidth)
{
    // Written as max-then-min rather than std::clamp, which a width that is not a number would break.
    return std::min(maxMasterWidth, std::max(minMasterWidth, availableWidth - minDetailWidth));
}

double shownWidth(std::optional<double> chosenWidth, double availableWidth)
{
    // std::max returns its first argument when the second is not a number, so such a stored width
    // shows as the minimum.
    return std::min(upperBound(availableWidth), std::max(minMasterWidth, chosenWidth.value_or(defaultMasterWidth)));
}

double draggedWidth(double shownWidth, double dx, double availableWidth)
{
    return std::min(upperBound(availableWidth), std::max(minMasterWidth, shownWidth + dx));
}

QString preferenceKey(const QString &layoutId)
{
    // Changing the prefix would lose the widths already remembered.
    return u"master_detail_width_"_s + layoutId;
}

} // namespace masterdetail

MasterDetailWidths::MasterDetailWidths(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
}

std::optional<double> MasterDetailWidths::stored(const QString &layoutId) const
{
    return m_preferences.real(masterdetail::preferenceKey(layoutId));
}

QVariant MasterDetailWidths::storedWidth(const QString &layoutId) const
{
    const std::optional<double> width = stored(layoutId);
    // An invalid QVariant reaches QML as undefined, which keeps "nothing stored" distinct from a
    // stored 0.
    return width ? QVariant(*width) : QVariant();
}

void MasterDetailWidths::store(const QString &layoutId, double width)
{
    m_preferences.setReal(masterdetail::preferenceKey(layoutId), width);
}

} // namespace bw

#include "moc_masterdetailwidth.cpp"
