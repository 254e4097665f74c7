#pragma once

#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {

// How a hand-over to the system's share facility ended.
enum class ShareOutcome {
    // Another program took the content.
    Handed,
    // Nothing could take it, so the text went onto the clipboard instead; callers say so ("Link copied!").
    Copied,
    // The user closed the share facility without choosing anything.
    Cancelled,
};

// The system's share sheet: hands content to another program the user picks.
class SystemShare
{
public:
    virtual ~SystemShare() = default;

    // Shares a text with a subject line (the mail subject where the receiver has one). The anchor is where
    // a share popup points from, in window coordinates; facilities without one ignore it. Never throws.
    [[nodiscard]] virtual QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) = 0;
};

} // namespace bw
