/*
 * Turns sound into command words with two PocketSphinx decoders on a thread of their own.
 * initialize() loads them there and keeps the feed; listen() starts the feed, whose samples are
 * posted to the decoder's thread, and the words found are posted back to m_receiver, turned into
 * digits and handed to the result callback. The members of the recogniser are used on its own
 * thread, the decoders just on theirs, and posted calls are the link between the two. m_listening
 * marks a turn: results and ends that arrive while it is false are ignored.
 */
#include "app/platform/pocketsphinxrecognizer.h"

#include "app/utils/diagnostics.h"
#include "app/utils/numbertext.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QPromise>
#include <QStringList>

#include <pocketsphinx.h>

using namespace Qt::StringLiterals;

namespace bw {

// The PocketSphinx decoders, living on the recogniser's thread: one follows the sound as it comes
// and tells where an utterance starts and ends; the other then reads the utterance again as a whole,
// its cepstra normalised over the utterance itself. The first utterances after a start are heard
// much better so, before the running normalisation has settled on the speaker and the room.
class PocketSphinxRecognizer::Decoder final : public QObject
{
public:
    ~Decoder() override
    {
        // The decoders go before the configurations they were made from. Either pointer may be
        // null when load() failed half-way.
        for (ps_decoder_t *decoder : { m_live, m_whole }) {
            if (decoder) {
                ps_free(decoder);
            }
        }
        for (cmd_ln_t *config : { m_liveConfig, m_wholeConfig }) {
            if (config) {
                cmd_ln_free_r(config);
            }
        }
    }

    // Loads the model and the grammar; false when either cannot be read.
    bool load(const Model &model)
    {
        return make(model, "live", m_liveConfig, m_live) && make(model, "batch", m_wholeConfig, m_whole);
    }

    // A new listening turn: nothing of an earlier one is left over.
    void start()
    {
        m_pending.clear();
        begin();
    }

    // The words of an utterance that ended within these samples, else nothing.
    QStringList process(const QByteArray &samples)
    {
        QStringList heard;
        // No utterance is open before start(), after finish(), or when the library refused to
        // start one; the samples are then dropped.
        if (!m_inUtterance) {
            return heard;
        }
        // The decoder gets pieces of one size however the sound arrives, so that what it hears does
        // not depend on how the input happened to cut the stream.
        m_pending.append(samples);
        qsizetype at = 0;
        // Whole pieces are consumed and the rest waits in m_pending for the next call. With 1500
        // bytes pending, one piece of 1024 is read and 476 stay.
        for (; at + pieceBytes <= m_pending.size(); at += pieceBytes) {
            const QByteArrayView piece(m_pending.constData() + at, pieceBytes);
            ps_process_raw(m_live, reinterpret_cast<const int16 *>(piece.data()), pieceBytes / 2, FALSE, FALSE);
            m_utterance.append(piece);
            const bool inSpeech = ps_get_in_speech(m_live) != 0;
            if (inSpeech) {
                m_inSpeech = true;
                if (m_utterance.size() > maxUtteranceBytes) {
                    // Nobody speaks a command for that long: start over.
                    begin();
                }
            } else if (m_inSpeech) {
                // Speech followed by silence is the end of the utterance. endUtterance() must come
                // before begin(), which clears the samples that the second decoder reads.
                if (std::optional<QString> words = endUtterance()) {
                    heard.append(*words);
                }
                // The rest of the samples already belongs to the next utterance, so a single call
                // can return several results.
                begin();
            } else if (m_utterance.size() > leadBytes * 2) {
                // While nothing is said, only the last moments are kept as the start of what comes.
                m_utterance.remove(0, m_utterance.size() - leadBytes);
            }
        }
        m_pending.remove(0, at);
        return heard;
    }

    // The words of what was said before the sound ended.
    std::optional<QString> finish()
    {
        if (!m_inUtterance) {
            return std::nullopt;
        }
        // Read before endUtterance(), which resets the flag. The utterance is closed even when
        // nobody spoke, but a hypothesis made from mere silence or noise is not returned.
        const bool spoke = m_inSpeech;
        std::optional<QString> words = endUtterance();
        return spoke ? words : std::nullopt;
    }

private:
    // 512 samples of two bytes each, which is 32 ms at 16 kHz.
    static constexpr qsizetype pieceBytes = 512 * 2;
    // Half a second before the speech, and at most 20 seconds of speech.
    static constexpr qsizetype leadBytes = AudioFeed::sampleRate;
    // Counted in bytes, 640000 at 16 kHz, and measured against the whole buffer, so the kept lead
    // counts too.
    static constexpr qsizetype maxUtteranceBytes = AudioFeed::sampleRate * 2 * 20;

    // Builds one decoder. The pointers are references to the members, so whatever was created
    // before a failure is still freed by the destructor. The two decoders differ only in the
    // cepstral mean normalisation: "live" updates it as sound arrives, "batch" computes it over a
    // full utterance.
    static bool make(const Model &model, const char *normalisation, cmd_ln_t *&config, ps_decoder_t *&decoder)
    {
        const QByteArray acoustic = model.acousticModel.toLocal8Bit();
        const QByteArray dictionary = model.dictionary.toLocal8Bit();
        config = cmd_ln_init(
            nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-dict", dictionary.constData(), "-cmn", normalisation, "-logfn", "/dev/null", nullptr);
        if (!config) {
            return false;
        }
        decoder = ps_init(config);
        if (!decoder) {
            return false;
        }
        const QByteArray grammar = commandGrammar().toUtf8();
        // Both calls return 0 on success; the second makes the grammar stored under that name the
        // active search.
        return ps_set_jsgf_string(decoder, "commands", grammar.constData()) == 0 && ps_set_search(decoder, "commands") == 0;
    }

    // Opens a fresh utterance on the live decoder and forgets the samples of the last one.
    void begin()
    {
        // An utterance can still be open, since a turn ended by stop() need not reach finish().
        // The library does not start a new one before the old has ended.
        if (m_inUtterance) {
            ps_end_utt(m_live);
        }
        m_inUtterance = ps_start_utt(m_live) == 0;
        m_inSpeech = false;
        m_utterance.clear();
    }

    // Gives nothing for a missing or an empty hypothesis, so callers never get an empty text.
    static std::optional<QString> hypothesis(ps_decoder_t *decoder)
    {
        int32 score = 0;
        const char *words = ps_get_hyp(decoder, &score);
        if (!words || !*words) {
            return std::nullopt;
        }
        return QString::fromUtf8(words);
    }

    // Closes the live utterance and decodes the kept samples once more with the second decoder.
    // Its words win; the live ones are used when it cannot start or finds nothing.
    std::optional<QString> endUtterance()
    {
        ps_end_utt(m_live);
        m_inUtterance = false;
        m_inSpeech = false;
        const std::optional<QString> live = hypothesis(m_live);
        if (ps_start_utt(m_whole) != 0) {
            return live;
        }
        // The last argument says that this is the full utterance, which batch normalisation needs.
        // The length is in samples, hence half the bytes.
        ps_process_raw(m_whole, reinterpret_cast<const int16 *>(m_utterance.constData()), size_t(m_utterance.size() / 2), FALSE, TRUE);
        ps_end_utt(m_whole);
        const std::optional<QString> whole = hypothesis(m_whole);
        return whole ? whole : live;
    }

    cmd_ln_t *m_liveConfig = nullptr;
    cmd_ln_t *m_wholeConfig = nullptr;
    ps_decoder_t *m_live = nullptr;
    ps_decoder_t *m_whole = nullptr;
    bool m_inUtterance = false;
    bool m_inSpeech = false;
    QByteArray m_pending;
    // The sound of the current utterance with its lead, kept for the second decoding.
    QByteArray m_utterance;
};

PocketSphinxRecognizer::Model PocketSphinxRecognizer::installedModel()
{
    return { u"/usr/share/pocketsphinx/model/en-us/en-us"_s, u"/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"_s };
}

PocketSphinxRecognizer::PocketSphinxRecognizer(Model model, std::function<std::unique_ptr<AudioFeed>()> makeFeed)
    : m_model(std::move(model)), m_makeFeed(std::move(makeFeed)), m_receiver(std::make_unique<QObject>())
{
    m_thread.setObjectName(u"PocketSphinx"_s);
}

PocketSphinxRecognizer::~PocketSphinxRecognizer()
{
    stop();
    // The decoder goes on its own thread, and the thread ends, before the receiver of its words does:
    // nothing on that thread can then post to a receiver that is gone.
    if (Decoder *decoder = m_decoder.data()) {
        // The call blocks until the decoder is deleted, so this destructor must not run on the
        // decoder's thread, where it would wait for itself.
        QMetaObject::invokeMethod(
            decoder, [decoder] { delete decoder; }, Qt::BlockingQueuedConnection);
    }
    m_thread.quit();
    m_thread.wait();
    m_receiver.reset();
}

QCoro::Task<bool> PocketSphinxRecognizer::initialize(ErrorCallback onError, StatusCallback onStatus)
{
    // A repeated call keeps the loaded model and the feed and replaces only the callbacks.
    if (m_decoder) {
        m_onError = std::move(onError);
        m_onStatus = std::move(onStatus);
        co_return true;
    }
    std::unique_ptr<AudioFeed> feed = m_makeFeed ? m_makeFeed() : nullptr;
    if (!feed || !feed->isAvailable()) {
        co_return false;
    }
    // Checked before the thread starts and the decoders are built, so a missing model costs
    // little.
    if (!QFileInfo(m_model.acousticModel).isDir() || !QFileInfo(m_model.dictionary).isFile()) {
        diag(u"Voice", u"The speech model is not installed ("_s + m_model.acousticModel + u')');
        co_return false;
    }
    if (!m_thread.isRunning()) {
        m_thread.start();
    }
    auto *decoder = new Decoder;
    // From here on the decoder is used only through calls posted to its thread. An object with a
    // parent could not be moved.
    decoder->moveToThread(&m_thread);
    // Loading the model reads some megabytes: it happens on the decoder's thread.
    QPromise<bool> promise;
    QFuture<bool> loaded = promise.future();
    promise.start();
    QMetaObject::invokeMethod(decoder, [decoder, model = m_model, promise = std::move(promise)]() mutable {
        promise.addResult(decoder->load(model));
        promise.finish();
    });
    QPointer<QObject> alive(m_receiver.get());
    const bool ready = co_await std::move(loaded);
    // The recogniser may have been destroyed during the wait. Only locals may be touched until
    // this check has passed.
    if (!alive) {
        decoder->deleteLater();
        co_return false;
    }
    if (!ready) {
        diag(u"Voice", u"The speech model could not be loaded"_s);
        decoder->deleteLater();
        co_return false;
    }
    // The members are set only after a successful load, so after a failure listen() does nothing
    // and initialize() can be tried again.
    m_decoder = decoder;
    m_feed = std::move(feed);
    m_onError = std::move(onError);
    m_onStatus = std::move(onStatus);
    co_return true;
}

void PocketSphinxRecognizer::listen(ResultCallback onResult)
{
    if (!m_decoder || !m_feed) {
        return;
    }
    m_onResult = std::move(onResult);
    // During a turn a new call only swaps the result callback; the sound goes on without a break.
    if (m_listening) {
        return;
    }
    QPointer<Decoder> decoder = m_decoder;
    QObject *receiver = m_receiver.get();
    // The words found on the decoder's thread come back to this one.
    auto deliver = [this, receiver](const QStringList &heard) {
        QMetaObject::invokeMethod(receiver, [this, heard] {
            // Runs later on the recogniser's thread, by which time stop() may have ended the turn.
            if (!m_listening) {
                return;
            }
            for (const QString &words : heard) {
                if (m_onResult) {
                    // The callback may call listen() and so replace m_onResult; the copy keeps the
                    // running function alive.
                    const ResultCallback onResult = m_onResult;
                    onResult(withDigits(words));
                }
            }
        });
    };
    // Posted before the feed starts. Posted calls run in order, so the decoder is reset before it
    // gets the first samples and finishes after the last.
    QMetaObject::invokeMethod(decoder.data(), [decoder] {
        if (decoder) {
            decoder->start();
        }
    });
    AudioFeed::Callbacks callbacks;
    callbacks.onAudio = [decoder, deliver](const QByteArray &samples) {
        QMetaObject::invokeMethod(decoder.data(), [decoder, deliver, samples] {
            if (decoder) {
                if (const QStringList heard = decoder->process(samples); !heard.isEmpty()) {
                    deliver(heard);
                }
            }
        });
    };
    callbacks.onEnd = [this, decoder, deliver, receiver] {
        QMetaObject::invokeMethod(decoder.data(), [decoder, deliver, receiver, this] {
            if (!decoder) {
                return;
            }
            if (const std::optional<QString> words = decoder->finish()) {
                deliver({ *words });
            }
            // The turn ends after the last words are handed over.
            QMetaObject::invokeMethod(receiver, [this] {
                if (!m_listening) {
                    return;
                }
                m_listening = false;
                // A turn that ends by itself reports both states, while stop() reports only the
                // first.
                if (m_onStatus) {
                    m_onStatus(statusNotListening.toString());
                    m_onStatus(statusDone.toString());
                }
            });
        });
    };
    callbacks.onError = [this](const QString &message) {
        if (m_onError) {
            m_onError(message);
        }
    };
    if (!m_feed->start(std::move(callbacks))) {
        if (m_onError) {
            m_onError(u"The microphone could not be opened"_s);
        }
        return;
    }
    // Set only once the feed runs, so a failed start leaves no turn open and a later listen() can
    // try again.
    m_listening = true;
    if (m_onStatus) {
        m_onStatus(statusListening.toString());
    }
}

void PocketSphinxRecognizer::stop()
{
    if (!m_listening) {
        return;
    }
    // Cleared before the feed stops, so that words or an end still queued find no turn and report
    // nothing.
    m_listening = false;
    if (m_feed) {
        m_feed->stop();
    }
    if (m_onStatus) {
        m_onStatus(statusNotListening.toString());
    }
}

bool PocketSphinxRecognizer::isListening() const
{
    return m_listening;
}

// Number words run from one to ninety-nine, without zero. They must match the tables in
// withDigits(): a number word added only here would come back as a word.
QString PocketSphinxRecognizer::commandGrammar()
{
    return u"#JSGF V1.0;\n"
           "grammar commands;\n"
           "public <command> = <step> | <stop> | <timer>;\n"
           "<step> = next [step] | forward | continue | back | go back | previous;\n"
           "<stop> = pause | stop | stop timer | cancel timer;\n"
           "<timer> = [set] timer [for] <number> [<unit>];\n"
           "<unit> = minute | minutes | second | seconds;\n"
           "<digit> = one | two | three | four | five | six | seven | eight | nine;\n"
           "<teen> = ten | eleven | twelve | thirteen | fourteen | fifteen | sixteen | seventeen | eighteen | nineteen;\n"
           "<tens> = twenty | thirty | forty | fifty | sixty | seventy | eighty | ninety;\n"
           "<number> = <digit> | <teen> | <tens> [<digit>];\n"_s;
}

// Joins a tens word with a following one to nine, so "set timer for twenty five minutes" becomes
// "set timer for 25 minutes". Runs of spaces shrink to one.
QString PocketSphinxRecognizer::withDigits(const QString &words)
{
    static const QHash<QString, int> units = {
        { u"one"_s, 1 },
        { u"two"_s, 2 },
        { u"three"_s, 3 },
        { u"four"_s, 4 },
        { u"five"_s, 5 },
        { u"six"_s, 6 },
        { u"seven"_s, 7 },
        { u"eight"_s, 8 },
        { u"nine"_s, 9 },
        { u"ten"_s, 10 },
        { u"eleven"_s, 11 },
        { u"twelve"_s, 12 },
        { u"thirteen"_s, 13 },
        { u"fourteen"_s, 14 },
        { u"fifteen"_s, 15 },
        { u"sixteen"_s, 16 },
        { u"seventeen"_s, 17 },
        { u"eighteen"_s, 18 },
        { u"nineteen"_s, 19 },
    };
    static const QHash<QString, int> tens = {
        { u"twenty"_s, 20 },
        { u"thirty"_s, 30 },
        { u"forty"_s, 40 },
        { u"fifty"_s, 50 },
        { u"sixty"_s, 60 },
        { u"seventy"_s, 70 },
        { u"eighty"_s, 80 },
        { u"ninety"_s, 90 },
    };
    const QStringList input = words.split(u' ', Qt::SkipEmptyParts);
    QStringList output;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QString &word = input[i];
        if (const auto ten = tens.constFind(word); ten != tens.cend()) {
            int value = *ten;
            if (i + 1 < input.size()) {
                // Only one to nine can complete a tens word: "twenty five" is 25, but "twenty ten"
                // stays two numbers, "20 10". The used word is skipped.
                if (const auto unit = units.constFind(input[i + 1]); unit != units.cend() && *unit < 10) {
                    value += *unit;
                    ++i;
                }
            }
            output.append(numbertext::toFixed(value, 0));
        } else if (const auto unit = units.constFind(word); unit != units.cend()) {
            output.append(numbertext::toFixed(*unit, 0));
        } else {
            output.append(word);
        }
    }
    return output.join(u' ');
}

} // namespace bw
