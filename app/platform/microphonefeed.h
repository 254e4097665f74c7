#pragma once

#include "app/platform/audiofeed.h"

#include <memory>

class QAudioSource;
class QIODevice;

namespace bw {

// The default audio input through Qt Multimedia, recorded as 16 kHz mono 16-bit samples.
class MicrophoneFeed final : public AudioFeed
{
public:
    MicrophoneFeed();
    ~MicrophoneFeed() override;

    // False without an input device, or with one that cannot record that format.
    [[nodiscard]] bool isAvailable() const override;
    bool start(Callbacks callbacks) override;
    void stop() override;

private:
    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_device = nullptr;
};

} // namespace bw
