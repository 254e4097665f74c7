/*
 * Records from the default audio input and passes the samples to the caller's callbacks. start()
 * drops any earlier recording, checks the device, then connects one handler for arriving samples
 * and one for the source stopping by itself. stop() disconnects both before it stops the source.
 */
#include "app/platform/microphonefeed.h"

#include "app/utils/numbertext.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QAudioFormat speechFormat()
{
    QAudioFormat format;
    format.setSampleRate(AudioFeed::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

MicrophoneFeed::MicrophoneFeed() = default;

MicrophoneFeed::~MicrophoneFeed()
{
    stop();
}

bool MicrophoneFeed::isAvailable() const
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    return !device.isNull() && device.isFormatSupported(speechFormat());
}

bool MicrophoneFeed::start(Callbacks callbacks)
{
    // A second start replaces the first recording, whose callbacks hear nothing more.
    stop();
    if (!isAvailable()) {
        return false;
    }
    m_source = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), speechFormat());
    m_device = m_source->start();
    if (!m_device) {
        m_source.reset();
        return false;
    }
    // The source is the context object, so the handler ends with it.
    QObject::connect(m_device, &QIODevice::readyRead, m_source.get(), [device = m_device, onAudio = callbacks.onAudio] {
        const QByteArray samples = device->readAll();
        if (!samples.isEmpty() && onAudio) {
            onAudio(samples);
        }
    });
    QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(), [source = m_source.get(), callbacks](QAudio::State state) {
        if (state != QAudio::StoppedState) {
            return;
        }
        // After an error both callbacks run, the error first; a stop without one reports just the
        // end.
        if (source->error() != QAudio::NoError) {
            if (callbacks.onError) {
                callbacks.onError(u"The microphone stopped (error "_s + numbertext::toFixed(int(source->error()), 0) + u')');
            }
        }
        if (callbacks.onEnd) {
            callbacks.onEnd();
        }
    });
    return true;
}

void MicrophoneFeed::stop()
{
    if (m_source) {
        // Stopping on purpose is no end of the sound to report.
        QObject::disconnect(m_source.get(), nullptr, nullptr, nullptr);
        m_source->stop();
        m_source.reset();
    }
    // The device belongs to the source deleted above, so the pointer must not be kept.
    m_device = nullptr;
}

} // namespace bw
