/*
 * Plays a WAV file through the audio callbacks. start() loads all samples into memory, then each
 * timeout of m_timer hands out the next chunk from m_position until the end is reported once.
 * stop() halts the timer and drops the callbacks.
 */
#include "app/platform/wavfilefeed.h"

#include <QFile>
#include <QtEndian>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A tenth of a second in bytes, two per sample: 16000 / 10 * 2 = 3200.
constexpr qsizetype chunkBytes = AudioFeed::sampleRate / 10 * 2;

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

WavFileFeed::WavFileFeed(QString path) : m_path(std::move(path))
{
    // An interval of zero fires on each pass of the event loop, so chunks come as fast as they are
    // handled, not at recording speed.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_position >= m_samples.size()) {
            m_timer.stop();
            if (m_callbacks.onEnd) {
                // Called through a copy, since the callback may call stop(), which clears
                // m_callbacks and would destroy the function while it runs.
                const std::function<void()> onEnd = m_callbacks.onEnd;
                onEnd();
            }
            return;
        }
        // mid() shortens the last chunk to what is left: 7000 bytes go out as 3200, 3200 and 600.
        const QByteArray chunk = m_samples.mid(m_position, chunkBytes);
        m_position += chunk.size();
        if (m_callbacks.onAudio) {
            m_callbacks.onAudio(chunk);
        }
    });
}

bool WavFileFeed::isAvailable() const
{
    return readSamples(m_path).has_value();
}

bool WavFileFeed::start(Callbacks callbacks)
{
    // Read before any member changes, so a failed start leaves the feed as it was.
    std::optional<QByteArray> samples = readSamples(m_path);
    if (!samples) {
        return false;
    }
    m_samples = std::move(*samples);
    m_position = 0;
    m_callbacks = std::move(callbacks);
    m_timer.start();
    return true;
}

void WavFileFeed::stop()
{
    m_timer.stop();
    m_callbacks = {};
}

std::optional<QByteArray> WavFileFeed::readSamples(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    bool formatOk = false;
    // The chunks after the header: "fmt " must say 16 kHz mono 16-bit PCM before "data".
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Compared as unsigned 64-bit values, so a huge declared size cannot wrap. The check also
        // keeps the reads below inside the buffer.
        if (quint64(size) > quint64(bytes.size() - body)) {
            return std::nullopt;
        }
        // The fields read here end at byte 16 of the chunk, hence the minimum size.
        if (id == "fmt " && size >= 16) {
            formatOk = le16(bytes, body) == 1 && le16(bytes, body + 2) == 1 && le32(bytes, body + 4) == quint32(sampleRate) && le16(bytes, body + 14) == 16;
        } else if (id == "data") {
            if (!formatOk) {
                return std::nullopt;
            }
            return bytes.mid(body, size);
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + qsizetype(size) + (size % 2);
    }
    return std::nullopt;
}

} // namespace bw
