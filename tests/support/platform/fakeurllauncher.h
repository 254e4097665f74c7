#pragma once

#include "app/platform/urllauncher.h"

#include <QString>
#include <QStringList>

namespace bw {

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
