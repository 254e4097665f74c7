#pragma once

#include "app/services/community/communityservice.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace bw {
class AppLocalizations;
}

namespace bw::creatorprofile {

// The header's full height: the avatar, the name and the membership line, and the follow button's row
// where it shows.
inline constexpr int headerHeight = 240;
inline constexpr int headerHeightWithFollow = 290;

// The membership month as "Mar 2024": the English three-letter month and the year of the time as it
// was read, not moved to the local time zone, whatever language the interface shows.
[[nodiscard]] QString memberSinceDate(const QDateTime &time);

// The reasons of the account report sheet in its order: what is sent and the label's text.
struct AccountReportReason
{
    QString sent;
    QString label;
};
[[nodiscard]] QList<AccountReportReason> accountReportReasons(const AppLocalizations &catalogue);

// What an account report's answer shows: the two refusals the backend words this way are information
// (the report already waits, or the account is one's own), anything else not sent an error.
struct ReportBanner
{
    enum class Kind { Info, Success, Error };
    Kind kind = Kind::Error;
    QString text;

    friend bool operator==(const ReportBanner &, const ReportBanner &) = default;
};
[[nodiscard]] ReportBanner accountReportBanner(const AppLocalizations &catalogue, const community::AccountReportResult &answer);

} // namespace bw::creatorprofile
