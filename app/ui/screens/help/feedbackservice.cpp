/*
 * Builds mailto links and the bug-report text from a setup that is fixed at construction. The
 * default constructor fills the setup from the build settings and the real version reader; the
 * other takes whatever it is given, reader included. For a bug report, the version and device
 * texts go into a body, which the general mail composer then encodes into a link.
 */
#include "app/ui/screens/help/feedbackservice.h"

#include "app/utils/buildsettings.h"
#include "app/utils/uricomponent.h"

#include <QOperatingSystemVersion>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

std::optional<WindowsVersion> readWindowsVersion()
{
#ifdef Q_OS_WIN
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    // A negative major version means the system is unknown. Minor and micro numbers can be
    // negative when unspecified and then count as 0.
    if (current.majorVersion() >= 0) {
        return WindowsVersion { current.majorVersion(), std::max(current.minorVersion(), 0), std::max(current.microVersion(), 0) };
    }
#endif
    return std::nullopt;
}

FeedbackService::FeedbackService()
    : FeedbackService(Setup {
        .supportEmail = buildsettings::supportEmail.toString(),
        .appVersion = buildsettings::appVersion.toString(),
        .buildNumber = buildsettings::buildNumber.toString(),
        .windowsVersion = readWindowsVersion,
    })
{
}

FeedbackService::FeedbackService(Setup setup) : m_setup(std::move(setup))
{
}

const QString &FeedbackService::supportEmail() const
{
    return m_setup.supportEmail;
}

QString FeedbackService::email(const QString &subject, const QString &body) const
{
    // Each value is encoded before joining, so that an & in the text is not taken for a separator:
    // "a & b" becomes a%20%26%20b.
    QStringList parts { u"subject="_s + encodeUriComponent(subject) };
    if (!body.isEmpty()) {
        parts.append(u"body="_s + encodeUriComponent(body));
    }
    return u"mailto:"_s + m_setup.supportEmail + u'?' + parts.join(u'&');
}

QString FeedbackService::appVersion() const
{
    if (m_setup.appVersion.isEmpty()) {
        return u"unknown"_s;
    }
    return m_setup.appVersion + u" ("_s + m_setup.buildNumber + u')';
}

QString FeedbackService::deviceInfo() const
{
    // The reader runs on every call, and an empty function counts as an unreadable version.
    const std::optional<WindowsVersion> version = m_setup.windowsVersion ? m_setup.windowsVersion() : std::nullopt;
    if (!version) {
        return u"windows"_s;
    }
    return u"Windows %1.%2 (Build %3)"_s.arg(version->major).arg(version->minor).arg(version->build);
}

QString FeedbackService::bugReportEmail() const
{
    const QString body = u"What happened:\n\n\nSteps to reproduce:\n\n\n---\nApp: "_s + appVersion() + u"\nDevice: "_s + deviceInfo() + u'\n';
    return email(u"Brindlewick bug report"_s, body);
}

} // namespace bw
