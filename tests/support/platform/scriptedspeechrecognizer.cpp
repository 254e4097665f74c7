/*
 * Stores the callbacks it is given and runs them when the test calls for words, statuses or
 * errors. Initialisation has to succeed before statuses and errors reach anyone, and words are
 * dropped unless a turn is listening.
 */
#include "tests/support/platform/scriptedspeechrecognizer.h"

#include <utility>

namespace bw {

QCoro::Task<bool> ScriptedSpeechRecognizer::initialize(ErrorCallback onError, StatusCallback onStatus)
{
    ++initializations;
    // A refused initialisation does not keep the new callbacks; those of an earlier successful one
    // stay.
    if (initializeAnswer) {
        m_onError = std::move(onError);
        m_onStatus = std::move(onStatus);
    }
    co_return initializeAnswer;
}

void ScriptedSpeechRecognizer::listen(ResultCallback onResult)
{
    ++listens;
    m_onResult = std::move(onResult);
    m_listening = true;
    if (m_onStatus) {
        m_onStatus(statusListening.toString());
    }
}

void ScriptedSpeechRecognizer::stop()
{
    ++stops;
    m_listening = false;
}

bool ScriptedSpeechRecognizer::isListening() const
{
    return m_listening;
}

void ScriptedSpeechRecognizer::hear(const QString &words)
{
    if (!m_listening || !m_onResult) {
        return;
    }
    // Called through a copy, because the callback may start a new turn and so replace the stored
    // one while it is still running.
    const ResultCallback onResult = m_onResult;
    onResult(words);
    if (endTurnAfterResult) {
        // Cleared before the statuses go out, so a status callback that asks isListening() gets
        // false.
        m_listening = false;
        sendStatus(statusNotListening.toString());
        sendStatus(statusDone.toString());
    }
}

void ScriptedSpeechRecognizer::sendStatus(const QString &status)
{
    if (m_onStatus) {
        const StatusCallback onStatus = m_onStatus;
        onStatus(status);
    }
}

void ScriptedSpeechRecognizer::sendError(const QString &message)
{
    if (m_onError) {
        const ErrorCallback onError = m_onError;
        onError(message);
    }
}

} // namespace bw
