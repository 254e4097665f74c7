#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace bw {

// Sound for speech-to-text as 16 kHz mono 16-bit little-endian samples: the microphone, or a
// recording in its place.
class AudioFeed
{
public:
    struct Callbacks
    {
        std::function<void(const QByteArray &samples)> onAudio;
        // The sound ran out (the end of a recording, a microphone that went away).
        std::function<void()> onEnd;
        std::function<void(const QString &message)> onError;
    };

    static constexpr int sampleRate = 16000;

    virtual ~AudioFeed() = default;
    // Whether there is anything to listen to (an input device, a readable recording).
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // Starts delivering sound; false when it cannot.
    virtual bool start(Callbacks callbacks) = 0;
    virtual void stop() = 0;
};

} // namespace bw
