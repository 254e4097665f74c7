#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace bw {

// The platform's speech-to-text as cooking mode uses it. Each utterance gives one final result with
// the words recognised; no partial results, so one spoken command acts once. Statuses are
// "listening", "notListening" and "done" (an utterance or a listening turn ended).
class SpeechRecognizer
{
public:
    using ErrorCallback = std::function<void(const QString &message)>;
    using StatusCallback = std::function<void(const QString &status)>;
    using ResultCallback = std::function<void(const QString &words)>;

    static constexpr QStringView statusListening = u"listening";
    static constexpr QStringView statusNotListening = u"notListening";
    static constexpr QStringView statusDone = u"done";

    virtual ~SpeechRecognizer() = default;

    // Prepares the recogniser; true when it can listen. Callbacks are kept for the recogniser's life.
    virtual QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) = 0;
    // Starts a listening turn with the recogniser's defaults (its language, its own limits).
    virtual void listen(ResultCallback onResult) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isListening() const = 0;
};

// A platform without speech-to-text: initialisation fails, so the screen says voice is unavailable.
class UnavailableSpeechRecognizer final : public SpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(ErrorCallback, StatusCallback) override
    {
        co_return false;
    }
    void listen(ResultCallback) override
    {
    }
    void stop() override
    {
    }
    [[nodiscard]] bool isListening() const override
    {
        return false;
    }
};

} // namespace bw
