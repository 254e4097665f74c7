#pragma once

#include <QRectF>
#include <QString>
#include <QStringView>
#include <QVariantMap>

namespace bw {

class SystemShare;

namespace sharing {

// The subject a shared one-time link carries, in every language.
inline constexpr QStringView linkSubject = u"Shared from Brindlewick";

// One entry of a share sheet as ShareSheetBody.qml reads it.
[[nodiscard]] QVariantMap shareSheetEntry(const QString &action, const QString &icon, const QString &label, const QString &description);

// Hands a link to the share facility without waiting for it: the link sheet stays as it is, whatever the
// facility does.
void shareLink(SystemShare &share, const QString &url, const QRectF &anchor);

} // namespace sharing
} // namespace bw
