/*
 * Records a launch before answering it, so an address that is refused or ends in an exception
 * still appears in the list, with its mode as the last one.
 */
#include "tests/support/platform/fakeurllauncher.h"

namespace bw {

bool FakeUrlLauncher::launch(const QUrl &url, Mode mode)
{
    // The encoded form writes a space in a path as %20, so a test must compare with that text.
    m_launched.append(url.toString(QUrl::FullyEncoded));
    m_lastMode = mode;
    Q_EMIT launchedChanged();
    switch (m_outcome) {
    case Outcome::Opened:
        return true;
    case Outcome::NotOpened:
        return false;
    case Outcome::Throws:
        break;
    }
    throw UrlLaunchError(m_errorText);
}

FakeUrlLauncher::Outcome FakeUrlLauncher::outcome() const
{
    return m_outcome;
}

void FakeUrlLauncher::setOutcome(Outcome outcome)
{
    if (outcome != m_outcome) {
        m_outcome = outcome;
        Q_EMIT outcomeChanged();
    }
}

QString FakeUrlLauncher::errorText() const
{
    return m_errorText;
}

void FakeUrlLauncher::setErrorText(const QString &text)
{
    if (text != m_errorText) {
        m_errorText = text;
        // Outcome and text share this signal, and setting an equal value emits nothing.
        Q_EMIT outcomeChanged();
    }
}

QStringList FakeUrlLauncher::launched() const
{
    return m_launched;
}

UrlLauncher::Mode FakeUrlLauncher::lastMode() const
{
    return m_lastMode;
}

} // namespace bw

#include "moc_fakeurllauncher.cpp"
