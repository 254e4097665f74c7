/*
 * Runs PocketSphinxRecognizer over recorded WAV files and checks the words, statuses and voice
 * commands that come out. Each recognizer gets a model and a factory that makes its audio feed, so
 * a test swaps the microphone for a WAV file, a silent feed or a path that does not exist. The
 * usual path is initialize, which has to answer true, then listen, then waiting for the "done"
 * status. The remaining tests cover the cases where initialize has to answer false, and two static
 * helpers that need no recognizer.
 */
#include "app/platform/audiofeed.h"
#include "app/platform/microphonefeed.h"
#include "app/platform/pocketsphinxrecognizer.h"
#include "app/platform/wavfilefeed.h"
#include "app/ui/screens/recipe/cooking/voicecommands.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The folder macro has to expand to a string literal, because QStringLiteral accepts nothing else.
// The name is passed without its extension: "next" becomes "<folder>/next.wav".
QString recording(const QString &name)
{
    return QStringLiteral(BRINDLEWICK_VOICE_FIXTURES_DIR) + u'/' + name + u".wav"_s;
}

// A feed with nothing to listen to, as a machine without an input device has.
class SilentFeed final : public AudioFeed
{
public:
    [[nodiscard]] bool isAvailable() const override
    {
        return false;
    }
    // Refuses as well and drops the callbacks, so no samples could arrive even if a caller skipped
    // isAvailable.
    bool start(Callbacks) override
    {
        return false;
    }
    void stop() override
    {
    }
};

// What one recording gives: the words of each utterance, and the statuses in order.
struct Heard
{
    QStringList words;
    QStringList statuses;
    QStringList errors;
};

// Uses EXPECT and an early return because the ASSERT macros need a function returning void. When
// initialize answers false, the caller gets a Heard without words, and its own ASSERT on the words
// then ends the test.
Heard listenTo(const QString &name)
{
    PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::installedModel(), [name] { return std::make_unique<WavFileFeed>(recording(name)); });
    Heard heard;
    QCoro::Task<bool> initializing = recognizer.initialize(
        [&heard](const QString &message) { heard.errors.append(message); }, [&heard](const QString &status) { heard.statuses.append(status); });
    const bool ready = QCoro::waitFor(std::move(initializing));
    EXPECT_TRUE(ready);
    if (!ready) {
        return heard;
    }
    recognizer.listen([&heard](const QString &words) { heard.words.append(words); });
    // Results arrive through the event loop, which qWaitFor keeps turning. It returns as soon as
    // "done" is in the list, and 20 seconds is the limit for a run that never gets there.
    EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard.statuses.contains(u"done"_s); }, 20000));
    return heard;
}

TEST(PocketSphinxRecognizer, RecordedCommandsGiveTheirCommands)
{
    using Kind = cooking::VoiceCommand::Kind;
    struct Case
    {
        QString recording;
        QString words;
        cooking::VoiceCommand command;
    };
    // The words are compared after number conversion, so the recording of "five" is expected as
    // "5". The timer command then carries seconds: 5 * 60 = 300.
    const Case cases[] = {
        { u"next"_s, u"next"_s, { Kind::Next } },
        { u"go-back"_s, u"go back"_s, { Kind::Back } },
        { u"stop-timer"_s, u"stop timer"_s, { Kind::Stop } },
        { u"set-timer-five-minutes"_s, u"set timer for 5 minutes"_s, { Kind::Timer, 300 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recording.toStdString());
        const Heard heard = listenTo(c.recording);
        // Fatal on purpose: constFirst below must not be called on an empty list.
        ASSERT_EQ(heard.words, QStringList { c.words });
        EXPECT_EQ(cooking::readVoiceCommand(heard.words.constFirst()), c.command);
        EXPECT_EQ(heard.statuses, (QStringList { u"listening"_s, u"notListening"_s, u"done"_s }));
        EXPECT_TRUE(heard.errors.isEmpty());
    }
}

TEST(PocketSphinxRecognizer, WithoutAnInputItIsUnavailable)
{
    PocketSphinxRecognizer silent(PocketSphinxRecognizer::installedModel(), [] { return std::make_unique<SilentFeed>(); });
    EXPECT_FALSE(QCoro::waitFor(silent.initialize({}, {})));
    // Here the feed is of the working kind but its file is missing, which has to end in the same
    // answer as having no device.
    PocketSphinxRecognizer missing(PocketSphinxRecognizer::installedModel(), [] { return std::make_unique<WavFileFeed>(u"/nonexistent.wav"_s); });
    EXPECT_FALSE(QCoro::waitFor(missing.initialize({}, {})));
}

TEST(PocketSphinxRecognizer, WithoutTheModelItIsUnavailable)
{
    PocketSphinxRecognizer recognizer(
        { u"/nonexistent/en-us"_s, u"/nonexistent/cmudict.dict"_s }, [] { return std::make_unique<WavFileFeed>(recording(u"next"_s)); });
    EXPECT_FALSE(QCoro::waitFor(recognizer.initialize({}, {})));
}

TEST(PocketSphinxRecognizer, TheMicrophoneIsThereOnlyWithAnInputDevice)
{
    MicrophoneFeed microphone;
    // The outcome depends on the machine, so the test checks the case without a device and skips
    // itself otherwise.
    if (QMediaDevices::audioInputs().isEmpty()) {
        EXPECT_FALSE(microphone.isAvailable());
        PocketSphinxRecognizer recognizer(PocketSphinxRecognizer::installedModel(), [] { return std::make_unique<MicrophoneFeed>(); });
        EXPECT_FALSE(QCoro::waitFor(recognizer.initialize({}, {})));
    } else {
        GTEST_SKIP() << "This machine has an input device";
    }
}

TEST(PocketSphinxRecognizer, NumberWordsBecomeDigits)
{
    EXPECT_EQ(PocketSphinxRecognizer::withDigits(u"set timer for five minutes"_s), u"set timer for 5 minutes"_s);
    // Tens and units join into one number, 20 + 5 = 25, and do not become "20 5".
    EXPECT_EQ(PocketSphinxRecognizer::withDigits(u"timer twenty five"_s), u"timer 25"_s);
    EXPECT_EQ(PocketSphinxRecognizer::withDigits(u"timer for thirty seconds"_s), u"timer for 30 seconds"_s);
    EXPECT_EQ(PocketSphinxRecognizer::withDigits(u"timer fifteen minutes"_s), u"timer 15 minutes"_s);
    EXPECT_EQ(PocketSphinxRecognizer::withDigits(u"next step"_s), u"next step"_s);
}

TEST(WavFileFeed, ReadsOnlySixteenKilohertzMonoSamples)
{
    const std::optional<QByteArray> samples = WavFileFeed::readSamples(recording(u"next"_s));
    ASSERT_TRUE(samples);
    // The size counts bytes, not samples.
    EXPECT_GT(samples->size(), 16000);
    EXPECT_FALSE(WavFileFeed::readSamples(u"/nonexistent.wav"_s));
}

} // namespace
} // namespace bw
