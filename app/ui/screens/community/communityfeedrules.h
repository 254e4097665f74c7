#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::communityfeed {

// The four sort keys, in the order of their chips.
[[nodiscard]] const QStringList &sortKeys();
// What a feed request sends for the chosen key: the recipe feed has no order by rating, so "top_rated"
// asks it for "popular" while the chip stays chosen.
[[nodiscard]] QString sortSent(const QString &key, bool cookbooks);

// The mode a horizontal swipe over the feed chooses: none below 300 logical pixels per second (a
// missing velocity counts as 0), recipes towards the right, cookbooks towards the left.
enum class SwipeChoice { None, Recipes, Cookbooks };
[[nodiscard]] SwipeChoice swipeChoice(std::optional<double> velocity);
inline constexpr double swipeVelocity = 300.0;

// The floating publish button after a scroll from the last offset to the offset: it hides on the way
// down past 50 pixels and shows on the way up, and only on windows narrower than the navigation rail's
// breakpoint; elsewhere it keeps what it was.
[[nodiscard]] bool publishButtonShown(bool shown, double lastOffset, double offset, double windowWidth);
inline constexpr double navRailWidth = 600.0;
inline constexpr double expandedWidth = 900.0;

// Whether a scroll to the position asks for the next page: within 200 pixels of the end, with nothing
// loading, more pages on the server and no failed page waiting for its retry.
[[nodiscard]] bool pagesAt(double position, double maxExtent, bool loading, bool hasMore, bool loadMoreFailed);

// The grid's columns at the width: 2 below 600, 3 from 600, 4 from 900 (and from 1200, where the
// cookbooks grid takes 5).
[[nodiscard]] int feedColumns(double width);
// The feed's column is centred and at most this wide.
inline constexpr double maxFeedWidth = 1800.0;

// The moderator's series of title taps, timed in microseconds: five within 3 s of the first open the
// moderation page.
struct TapSeries
{
    int count = 0;
    std::optional<qint64> firstMicros;
};
inline constexpr qint64 tapWindowMicros = 3'000'000;
inline constexpr int tapsToOpen = 5;
// The series after a tap at the time; opens tells that this tap completes it (the series is then reset).
struct TapStep
{
    TapSeries series;
    bool opens = false;
};
[[nodiscard]] TapStep tapTitle(const TapSeries &series, qint64 nowMicros);

// A selected tag in the screen's active filter chips: a built-in one by its emoji and name, any other by
// its plain name.
[[nodiscard]] QString activeChipLabel(const QString &tag);
// A pending tag in the filter sheet: a built-in one by its emoji and name, any other as "#name".
[[nodiscard]] QString pendingChipLabel(const QString &tag);

// The full community recipe's location: the publication, then the recipe's id or, for a recipe that
// has none, its position in the publication. Each is one encoded segment, so no id steers the route.
[[nodiscard]] QString communityRecipeLocation(const QString &publicationId, const std::optional<QString> &recipeId, int position);

} // namespace bw::communityfeed
