#pragma once

#include <QDateTime>
#include <QString>

namespace bw::communityfeed {

// How long ago the time was, in English words ending in "ago" ("a moment ago", "5 minutes ago", "about
// a year ago"), whatever language the program shows: the community writes its ages in one language. A
// time in the future reads "a moment ago". Counts are rounded to the nearest whole number.
[[nodiscard]] QString communityRelativeTime(const QDateTime &time, const QDateTime &now);

} // namespace bw::communityfeed
