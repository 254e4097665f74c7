/*
 * Runs the cooking screen's timers by hand: a test moves a fake clock, fires a tick and looks at
 * which timers are left, what was announced and which alerts were scheduled or cancelled. Time
 * passes only when a test says so, and a timer ends only at a tick, however late that comes. The
 * same few rules return throughout: the ticker runs only while there are timers, and a timer that
 * ends or is stopped has its alert cancelled.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/screens/recipe/cooking/cookingtimers.h"
#include "app/ui/screens/recipe/cooking/timerticker.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/recordingcookingtimeralerts.h"
#include "tests/support/platform/recordinghaptics.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::cooking {
namespace {

// The timers of one screen on a clock that stands still and a ticker the test fires.
class CookingTimersTest : public ::testing::Test
{
protected:
    // The text functions capture the fixture and look the catalogue up when called, so the
    // catalogue has to live as long as the timers do.
    CookingTimersTest() : catalogue(lookupAppLocalizations(u"en")), clock(1'700'000'000'000)
    {
        TimerTexts texts {
            .durations = {
                .seconds = [this](int seconds) { return catalogue->durationSeconds(seconds); },
                .minutes = [this](int minutes) { return catalogue->durationMinutes(minutes); },
                .hours = [this](int hours) { return catalogue->durationHours(hours); },
                .hoursMinutes = [this](int hours, int minutes) { return catalogue->durationHoursMinutes(hours, minutes); },
            },
            .stepNumber = [this](int number) { return catalogue->stepNumber(number); },
        };
        timers = std::make_unique<CookingTimers>(CookingTimers::Services { clock, haptics, ticker, alerts }, std::move(texts));
    }

    // Moves the clock on and fires one tick.
    void tickAfter(qint64 millis)
    {
        clock.advanceMillis(millis);
        ticker.fire();
    }

    std::unique_ptr<AppLocalizations> catalogue;
    FakeClock clock;
    RecordingHaptics haptics;
    ManualTicker ticker;
    RecordingCookingTimerAlerts alerts;
    // Last, so that it is destroyed first: its destructor still cancels alerts and needs the
    // services above.
    std::unique_ptr<CookingTimers> timers;
};

TEST_F(CookingTimersTest, ALengthOfNothingStartsNoTimer)
{
    EXPECT_FALSE(timers->startTimer(0));
    EXPECT_FALSE(timers->startTimer(-5));
    // Steps count from 0, so the first argument is a valid step; the length of 0 is what is
    // refused.
    EXPECT_FALSE(timers->startStepTimer(0, 0));
    EXPECT_TRUE(timers->timers().isEmpty());
    EXPECT_FALSE(ticker.isRunning());
}

TEST_F(CookingTimersTest, ATimerWarnsOnceWithAMediumImpact)
{
    ASSERT_TRUE(timers->startTimer(5));
    // Four of the five seconds are left here, and the warning has come. The next two ticks, with
    // three and two left, must not repeat it.
    tickAfter(1'000);
    EXPECT_EQ(haptics.mediumImpacts(), 1);
    tickAfter(1'000);
    tickAfter(1'000);
    EXPECT_EQ(haptics.mediumImpacts(), 1);
    EXPECT_TRUE(timers->timers().constFirst().warned);
    EXPECT_EQ(haptics.heavyImpacts(), 0);
}

TEST_F(CookingTimersTest, TimersEndingInOneTickGiveOneAnnouncement)
{
    QSignalSpy finished(timers.get(), &CookingTimers::finished);
    ASSERT_TRUE(timers->startTimer(60, u"Pasta"_s));
    ASSERT_TRUE(timers->startTimer(61));
    ASSERT_TRUE(timers->startTimer(600));
    // At 61 seconds the timers of 60 and 61 are both over, and the one of 600 has 539 left. The
    // timer without a label is announced by its length, 1:01.
    tickAfter(61'000);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toStringList(), (QStringList { u"Pasta"_s, u"1:01"_s }));
    EXPECT_EQ(haptics.heavyImpacts(), 1);
    ASSERT_EQ(timers->timers().size(), 1);
    EXPECT_EQ(timers->timers().constFirst().totalSeconds, 600);
    EXPECT_EQ(alerts.cancelledIds.size(), 2);
}

TEST_F(CookingTimersTest, SecondsLeftRoundUpToWholeSeconds)
{
    // The timer ends at 10'001 ms. At 0 that is 10.001 seconds away and reads 11, one millisecond
    // before the end reads 1, and from the end on it stays at 0.
    CookTimer timer { 1, u"t"_s, 20, 10'001, false };
    EXPECT_EQ(CookingTimers::secondsLeft(timer, 0), 11);
    EXPECT_EQ(CookingTimers::secondsLeft(timer, 1), 10);
    EXPECT_EQ(CookingTimers::secondsLeft(timer, 10'000), 1);
    EXPECT_EQ(CookingTimers::secondsLeft(timer, 10'001), 0);
    EXPECT_EQ(CookingTimers::secondsLeft(timer, 20'000), 0);
}

TEST_F(CookingTimersTest, FormatTimeWritesHoursOnlyWhenThereAreAny)
{
    // 3725 is one hour, two minutes and five seconds. Hours are written without a leading zero,
    // minutes and seconds with one.
    EXPECT_EQ(CookingTimers::formatTime(3725), u"1:02:05"_s);
    EXPECT_EQ(CookingTimers::formatTime(65), u"01:05"_s);
    EXPECT_EQ(CookingTimers::formatTime(0), u"00:00"_s);
    EXPECT_EQ(CookingTimers::formatTime(36'000), u"10:00:00"_s);
    EXPECT_EQ(CookingTimers::formatTime(360'000), u"100:00:00"_s);
}

TEST_F(CookingTimersTest, TheTickerRunsExactlyWhileATimerRuns)
{
    EXPECT_FALSE(ticker.isRunning());
    ASSERT_TRUE(timers->startTimer(60));
    ASSERT_TRUE(timers->startTimer(120));
    EXPECT_TRUE(ticker.isRunning());
    // The second timer joins the running ticker and does not start it again.
    EXPECT_EQ(ticker.starts(), 1);
    timers->stopTimer(timers->timers().constFirst().id);
    EXPECT_TRUE(ticker.isRunning());
    EXPECT_TRUE(timers->stopNewest());
    EXPECT_FALSE(ticker.isRunning());
    // With nothing left to stop, the answer is false.
    EXPECT_FALSE(timers->stopNewest());
    ASSERT_TRUE(timers->startTimer(30));
    EXPECT_TRUE(ticker.isRunning());
    EXPECT_EQ(ticker.starts(), 2);
    tickAfter(30'000);
    EXPECT_FALSE(ticker.isRunning());
    // Three timers were started; two were stopped and one ran out, and each way out cancels the
    // alert.
    EXPECT_EQ(alerts.scheduledIds.size(), 3);
    EXPECT_EQ(alerts.cancelledIds.size(), 3);
}

TEST_F(CookingTimersTest, StopNewestStopsTheTimerStartedLast)
{
    ASSERT_TRUE(timers->startTimer(60, u"first"_s));
    ASSERT_TRUE(timers->startTimer(60, u"second"_s));
    timers->stopNewest();
    ASSERT_EQ(timers->timers().size(), 1);
    EXPECT_EQ(timers->timers().constFirst().label, u"first"_s);
}

TEST_F(CookingTimersTest, ATickAfterTheBackgroundEndsWhatRanOutMeanwhile)
{
    QSignalSpy finished(timers.get(), &CookingTimers::finished);
    ASSERT_TRUE(timers->startTimer(300));
    // No tick came while the program was in the background.
    clock.advanceMillis(3'600'000);
    // An hour has passed for a timer of five minutes, and the first tick ends it.
    timers->tick();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(timers->timers().isEmpty());
    // A second call in the same second finds nothing more.
    timers->tick();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(CookingTimersTest, AClosedScreenTicksNoMore)
{
    QSignalSpy finished(timers.get(), &CookingTimers::finished);
    ASSERT_TRUE(timers->startTimer(5));
    timers->close();
    EXPECT_FALSE(ticker.isRunning());
    clock.advanceMillis(10'000);
    // Closing stops the ticking but keeps the timer in the list, so even a tick called directly,
    // past its end, announces nothing.
    timers->tick();
    EXPECT_EQ(finished.count(), 0);
    // The id is read before the timers are destroyed, as it is needed to find the cancelled alert.
    const quint64 id = timers->timers().constFirst().id;
    timers.reset();
    EXPECT_TRUE(alerts.cancelledIds.contains(id));
}

TEST_F(CookingTimersTest, StepTimersAreLabelledAfterTheirStep)
{
    ASSERT_TRUE(timers->startStepTimer(1, 600));
    // Step index 1 is shown as step 2, followed by the length. A timer without a step or label
    // gets the length alone.
    EXPECT_EQ(timers->timers().constFirst().label, u"Step 2 · 10 min"_s);
    ASSERT_TRUE(timers->startTimer(45));
    EXPECT_EQ(timers->timers().constLast().label, u"45 sec"_s);
}

TEST_F(CookingTimersTest, AnEndBeyondTheRangeOfTimesStartsNothing)
{
    // One second before the latest time allowed. A timer of 2 seconds would end beyond it and is
    // refused, while one of 1 second ends exactly on it and is accepted.
    clock.setMillis(8'640'000'000'000'000 - 1'000);
    EXPECT_FALSE(timers->startTimer(2));
    EXPECT_TRUE(timers->startTimer(1));
    EXPECT_FALSE(timers->startTimer(qint64(CookingTimers::maxTimerSeconds) + 1));
}

TEST_F(CookingTimersTest, AStepOffersItsDurationThenTheOnesItsTextNames)
{
    // The step's own duration is in minutes, so 10 becomes 600 seconds. The text names the same
    // length, which is offered once.
    EXPECT_EQ(CookingTimers::timerLengths(10, u"Simmer for 10 minutes."_s), (QList<int> { 600 }));
    EXPECT_EQ(CookingTimers::timerLengths(std::nullopt, u"Bake for 10 minutes, then rest 5 minutes."_s), (QList<int> { 600, 300 }));
    // The step's own length goes first although the text names it second, and it is not repeated.
    EXPECT_EQ(CookingTimers::timerLengths(5, u"Bake for 10 minutes, then rest 5 minutes."_s), (QList<int> { 300, 600 }));
    // A duration of 0 counts as none.
    EXPECT_EQ(CookingTimers::timerLengths(0, u"Stir."_s), QList<int>());
}

TEST_F(CookingTimersTest, ThePickerOffersSevenLengths)
{
    QStringList texts;
    QList<int> lengths;
    for (const TimerChoice &choice : CookingTimers::pickerChoices(catalogue->minutesAbbrev(), catalogue->hoursAbbrev())) {
        texts.append(choice.text);
        lengths.append(choice.seconds);
    }
    EXPECT_EQ(texts, (QStringList { u"1 min"_s, u"5 min"_s, u"10 min"_s, u"15 min"_s, u"30 min"_s, u"45 min"_s, u"1 hr"_s }));
    EXPECT_EQ(lengths, (QList<int> { 60, 300, 600, 900, 1800, 2700, 3600 }));
}

} // namespace
} // namespace bw::cooking
