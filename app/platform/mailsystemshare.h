#pragma once

#include "app/platform/systemshare.h"

#include <QUrl>

namespace bw {

class Clipboard;
class UrlLauncher;

// The desktop has no share sheet: a text goes to the mail program as a new message, and when none opens
// it is copied, so the user can paste it wherever it was meant to go.
class MailSystemShare final : public SystemShare
{
public:
    MailSystemShare(UrlLauncher &launcher, Clipboard &clipboard);

    QCoro::Task<ShareOutcome> shareText(QString text, QString subject, QRectF anchor) override;

    // The "mailto:" address of a new message with the subject and the text as its body.
    [[nodiscard]] static QUrl mailMessageUrl(const QString &text, const QString &subject);

private:
    UrlLauncher &m_launcher;
    Clipboard &m_clipboard;
};

} // namespace bw
