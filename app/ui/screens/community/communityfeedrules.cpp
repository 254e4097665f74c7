/*
 * Holds the community feed's decisions as functions of their arguments alone: the caller keeps the
 * state, such as the button's visibility or the tap series, and stores what comes back.
 */
#include "app/ui/screens/community/communityfeedrules.h"

#include "app/router/routepaths.h"
#include "app/ui/widgets/community/communitytags.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::communityfeed {

const QStringList &sortKeys()
{
    static const QStringList keys { u"recent"_s, u"popular"_s, u"downloads"_s, u"top_rated"_s };
    return keys;
}

QString sortSent(const QString &key, bool cookbooks)
{
    if (!cookbooks && key == u"top_rated"_s) {
        return u"popular"_s;
    }
    return key;
}

SwipeChoice swipeChoice(std::optional<double> velocity)
{
    const double speed = velocity.value_or(0.0);
    // Exactly 300 counts as a swipe; an infinite or undefined speed chooses nothing.
    if (!std::isfinite(speed) || std::abs(speed) < swipeVelocity) {
        return SwipeChoice::None;
    }
    return speed > 0 ? SwipeChoice::Recipes : SwipeChoice::Cookbooks;
}

bool publishButtonShown(bool shown, double lastOffset, double offset, double windowWidth)
{
    if (windowWidth >= navRailWidth) {
        return shown;
    }
    // Moving from 30 to 45 keeps the button, from 45 to 60 hides it. An unchanged offset changes
    // nothing.
    const bool down = offset > lastOffset && offset > 50.0;
    if (down && shown) {
        return false;
    }
    if (offset < lastOffset && !shown) {
        return true;
    }
    return shown;
}

bool pagesAt(double position, double maxExtent, bool loading, bool hasMore, bool loadMoreFailed)
{
    // With an extent of 1000, paging starts at 800. A list shorter than 200 qualifies already at
    // position 0.
    return position >= maxExtent - 200.0 && !loading && hasMore && !loadMoreFailed;
}

int feedColumns(double width)
{
    if (width >= expandedWidth) {
        return 4;
    }
    return width >= navRailWidth ? 3 : 2;
}

TapStep tapTitle(const TapSeries &series, qint64 nowMicros)
{
    // The window runs from the first tap, not the previous one; a tap after it starts a new series
    // at 1.
    if (!series.firstMicros || nowMicros - *series.firstMicros > tapWindowMicros) {
        return { TapSeries { 1, nowMicros }, false };
    }
    const int count = series.count + 1;
    if (count >= tapsToOpen) {
        return { TapSeries {}, true };
    }
    return { TapSeries { count, series.firstMicros }, false };
}

QString activeChipLabel(const QString &tag)
{
    return community::communityTagLabel(tag);
}

QString pendingChipLabel(const QString &tag)
{
    return community::communityTagPreset(tag) ? community::communityTagLabel(tag) : QString(u'#' + tag);
}

QString communityRecipeLocation(const QString &publicationId, const std::optional<QString> &recipeId, int position)
{
    // An empty id counts as none, so position 2 gives the segment "2".
    return routepaths::communityRecipe(publicationId, recipeId && !recipeId->isEmpty() ? *recipeId : QString::number(position));
}

} // namespace bw::communityfeed
