#include "app/platform/mailsystemshare.h"

#include "app/platform/clipboard.h"
#include "app/platform/urllauncher.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

MailSystemShare::MailSystemShare(UrlLauncher &launcher, Clipboard &clipboard)
    : m_launcher(launcher)
    , m_clipboard(clipboard)
{
}

QUrl MailSystemShare::mailMessageUrl(const QString &text, const QString &subject)
{
    // Mail addresses carry line breaks of the body as CR LF; every character outside the unreserved set
    // is percent-encoded, so an "&" or "#" in the text cannot end the body early.
    QString body = text;
    body.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QCoro::Task<ShareOutcome> MailSystemShare::shareText(QString text, QString subject, QRectF /*anchor*/)
{
    bool opened = false;
    try {
        opened = m_launcher.launch(mailMessageUrl(text, subject), UrlLauncher::Mode::PlatformDefault);
    } catch (const UrlLaunchError &error) {
        diag(u"Share", u"No mail program took the shared text: " % error.message());
    }
    if (opened) {
        co_return ShareOutcome::Handed;
    }
    m_clipboard.setText(text);
    co_return ShareOutcome::Copied;
}

} // namespace bw
