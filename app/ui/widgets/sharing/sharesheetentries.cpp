/*
 * Builds share sheet entries and starts the sharing of a link.
 */
#include "app/ui/widgets/sharing/sharesheetentries.h"

#include "app/platform/systemshare.h"

using namespace Qt::StringLiterals;

namespace bw::sharing {

QVariantMap shareSheetEntry(const QString &action, const QString &icon, const QString &label, const QString &description)
{
    return { { u"action"_s, action }, { u"icon"_s, icon }, { u"label"_s, label }, { u"description"_s, description } };
}

void shareLink(SystemShare &share, const QString &url, const QRectF &anchor)
{
    QCoro::Task<ShareOutcome> sharing = share.shareText(url, linkSubject.toString(), anchor);
    // The task is a parameter, not a capture: it then lives in the coroutine's frame, while a
    // capture would go with the temporary lambda.
    [](QCoro::Task<ShareOutcome> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(sharing));
}

} // namespace bw::sharing
