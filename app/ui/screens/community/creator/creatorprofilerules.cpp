#include "app/ui/screens/community/creator/creatorprofilerules.h"

#include "app/l10n/applocalizations.h"

#include <QStringBuilder>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::creatorprofile {

QString memberSinceDate(const QDateTime &time)
{
    // The months are not translated: every language shows the same short date.
    static const std::array<QString, 12> months
        = { u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s, u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s };
    // The date in the time's own offset, as the backend wrote it.
    const QDate date = time.date();
    if (!date.isValid()) {
        return {};
    }
    return months.at(std::size_t(date.month() - 1)) % u' ' % QString::number(date.year());
}

QList<AccountReportReason> accountReportReasons(const AppLocalizations &catalogue)
{
    return {
        { u"spam"_s, catalogue.reportSpam() },
        { u"inappropriate"_s, catalogue.reportInappropriate() },
        { u"stolen"_s, catalogue.reportStolen() },
        { u"harassment"_s, catalogue.reportHarassment() },
        { u"other"_s, catalogue.communityReportOther() },
    };
}

ReportBanner accountReportBanner(const AppLocalizations &catalogue, const community::AccountReportResult &answer)
{
    if (answer.success) {
        return { ReportBanner::Kind::Success, catalogue.reportSubmitted() };
    }
    // The backend's own words, compared exactly: any other wording is a failure like no answer.
    const QString error = answer.error.value_or(QString());
    if (error == u"Already reported recently"_s) {
        return { ReportBanner::Kind::Info, catalogue.alreadyReportedRecently() };
    }
    if (error == u"Cannot report yourself"_s) {
        return { ReportBanner::Kind::Info, catalogue.cannotReportSelf() };
    }
    return { ReportBanner::Kind::Error, catalogue.communityReportFailed() };
}

} // namespace bw::creatorprofile
