#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace bw {

// The opener failed outright, rather than reporting that it could not open the address.
class UrlLaunchError : public std::runtime_error
{
public:
    explicit UrlLaunchError(const QString &message);

    [[nodiscard]] const QString &message() const;

private:
    QString m_message;
};

// Hands addresses to the desktop: mail links to the mail program, web addresses to the browser.
class UrlLauncher : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        // Whatever the desktop registers for the scheme, such as the mail program for "mailto:".
        PlatformDefault,
        // An application outside this one, the browser for web addresses.
        ExternalApplication,
        // A web view inside this application; the desktop build has none, so its opener fails.
        InAppWebView,
    };
    Q_ENUM(Mode)

    using QObject::QObject;

    // True when the desktop took the address, false when it reports that it could not open it. Throws
    // UrlLaunchError when the opener itself fails.
    virtual bool launch(const QUrl &url, Mode mode) = 0;
};

} // namespace bw
