#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace bw {

struct WindowsVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;
};

// The device's Windows version; nothing where it cannot be read, which is everywhere but on Windows.
[[nodiscard]] std::optional<WindowsVersion> readWindowsVersion();

// Composes the mails that reach the makers: a mail link to the support address with a subject and,
// when there is one, a body, both percent-encoded as URI components (a space is %20, a line break %0A).
class FeedbackService
{
public:
    struct Setup
    {
        QString supportEmail;
        // Empty when the build did not say; the bug report then names the version "unknown".
        QString appVersion;
        QString buildNumber;
        std::function<std::optional<WindowsVersion>()> windowsVersion;
    };

    // The build's support address and version, and the device's Windows version.
    FeedbackService();
    explicit FeedbackService(Setup setup);

    [[nodiscard]] const QString &supportEmail() const;

    // "mailto:<support address>?subject=...", with "&body=..." only when the body is not empty.
    [[nodiscard]] QString email(const QString &subject, const QString &body = {}) const;

    // The version and build number as "1.2.0 (45)"; "unknown" when the build gives none.
    [[nodiscard]] QString appVersion() const;
    // "Windows 10.0 (Build 19045)"; "windows" when the version cannot be read.
    [[nodiscard]] QString deviceInfo() const;
    // The bug-report mail: room for what happened and how to get there, then the version and device.
    [[nodiscard]] QString bugReportEmail() const;

private:
    Setup m_setup;
};

} // namespace bw
