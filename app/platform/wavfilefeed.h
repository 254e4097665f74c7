#pragma once

#include "app/platform/audiofeed.h"

#include <QString>
#include <QTimer>

namespace bw {

// A recording in place of the microphone: a WAV file of 16 kHz mono 16-bit samples, delivered a tenth
// of a second at a time on the event loop, then its end.
class WavFileFeed final : public AudioFeed
{
public:
    explicit WavFileFeed(QString path);

    [[nodiscard]] bool isAvailable() const override;
    bool start(Callbacks callbacks) override;
    void stop() override;

    // The samples of a WAV file of that format; nothing for another format or an unreadable file.
    [[nodiscard]] static std::optional<QByteArray> readSamples(const QString &path);

private:
    QString m_path;
    QByteArray m_samples;
    qsizetype m_position = 0;
    Callbacks m_callbacks;
    QTimer m_timer;
};

} // namespace bw
