#pragma once

#include "app/platform/speechrecognizer.h"

namespace bw {

// A recogniser that plays what a test scripts: the answer to initialisation, words heard, statuses
// and errors; it counts what it was asked to do.
class ScriptedSpeechRecognizer final : public SpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) override;
    void listen(ResultCallback onResult) override;
    void stop() override;
    [[nodiscard]] bool isListening() const override;

    // Delivers a result to the current listening turn, which then ends with "done" when asked to.
    void hear(const QString &words);
    void sendStatus(const QString &status);
    void sendError(const QString &message);

    bool initializeAnswer = true;
    // Each listening turn ends after one result, as a real recogniser's does.
    bool endTurnAfterResult = false;
    int initializations = 0;
    int listens = 0;
    int stops = 0;

private:
    ErrorCallback m_onError;
    StatusCallback m_onStatus;
    ResultCallback m_onResult;
    bool m_listening = false;
};

} // namespace bw
