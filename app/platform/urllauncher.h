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

// An opener for tests: records every address and answers with the outcome set.
class FakeUrlLauncher : public UrlLauncher
{
    Q_OBJECT
    // How the next launches end.
    Q_PROPERTY(Outcome outcome READ outcome WRITE setOutcome NOTIFY outcomeChanged FINAL)
    // The failure's text while the outcome is Throws.
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY outcomeChanged FINAL)
    // Every address handed over, in order, as encoded text.
    Q_PROPERTY(QStringList launched READ launched NOTIFY launchedChanged FINAL)
    // The mode of the last launch.
    Q_PROPERTY(bw::UrlLauncher::Mode lastMode READ lastMode NOTIFY launchedChanged FINAL)

public:
    enum class Outcome { Opened, NotOpened, Throws };
    Q_ENUM(Outcome)

    using UrlLauncher::UrlLauncher;

    bool launch(const QUrl &url, Mode mode) override;

    [[nodiscard]] Outcome outcome() const;
    void setOutcome(Outcome outcome);
    [[nodiscard]] QString errorText() const;
    void setErrorText(const QString &text);
    [[nodiscard]] QStringList launched() const;
    [[nodiscard]] Mode lastMode() const;

Q_SIGNALS:
    void outcomeChanged();
    void launchedChanged();

private:
    Outcome m_outcome = Outcome::Opened;
    QString m_errorText;
    QStringList m_launched;
    Mode m_lastMode = Mode::PlatformDefault;
};

} // namespace bw
