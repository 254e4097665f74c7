/*
 * Follows snackbar banners from sliding in to removal, with timers that the test moves by hand. A
 * banner slides in for 300 ms, and once its time is up it slides out for 200 ms; during that it is
 * no longer the current one but still a row of the model. A new banner takes the place of the
 * current one, and how the old one leaves depends on its phase. Without a living host no banner is
 * made.
 */
#include "app/ui/widgets/appsnackbar.h"

#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using Phase = SnackbarBanner::Phase;

class AppSnackbarTest : public testing::Test
{
protected:
    AppSnackbarTest()
    {
        // Without a host every banner would be skipped and the tests would find an empty model.
        snackbar.addHost(&host);
    }

    // The messages of the banners on screen, oldest first.
    [[nodiscard]] QStringList onScreen() const
    {
        QStringList messages;
        // Reads the rows through the model's role, so banners that are sliding out are included,
        // which current() leaves out.
        for (int row = 0; row < snackbar.rowCount(); ++row) {
            messages.append(snackbar.data(snackbar.index(row), AppSnackbar::BannerRole).value<SnackbarBanner *>()->message());
        }
        return messages;
    }

    [[nodiscard]] QString current() const
    {
        // An empty text stands for no current banner.
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
};

TEST_F(AppSnackbarTest, ABannerSlidesInStaysItsTimeAndSlidesOut)
{
    snackbar.info(u"Saved"_s, 2000);
    ASSERT_EQ(onScreen(), QStringList { u"Saved"_s });
    EXPECT_EQ(snackbar.current()->phase(), Phase::Entering);

    timers.advance(300ms);
    EXPECT_EQ(snackbar.current()->phase(), Phase::Shown);
    // 300 + 1699 = 1999 ms. The 2000 ms count from the start of the slide-in, not from its end, so
    // 1 ms more ends the banner.
    timers.advance(1699ms);
    EXPECT_EQ(current(), u"Saved"_s);

    timers.advance(1ms);
    EXPECT_EQ(current(), QString());
    EXPECT_EQ(onScreen(), QStringList { u"Saved"_s });
    timers.advance(200ms);
    EXPECT_TRUE(onScreen().isEmpty());
}

TEST_F(AppSnackbarTest, EachKindStaysItsOwnTime)
{
    const auto noAction = [] {};
    // Each entry shows one kind with its default time, so all kinds go through the same steps
    // below.
    const struct
    {
        std::function<void()> show;
        std::chrono::milliseconds duration;
    } kinds[] = {
        { [&] { snackbar.info(u"m"_s); }, 3s },
        { [&] { snackbar.success(u"m"_s); }, 3s },
        { [&] { snackbar.successWithAction(u"m"_s, u"Undo"_s, noAction); }, 4s },
        { [&] { snackbar.warning(u"m"_s); }, 3s },
        { [&] { snackbar.error(u"m"_s); }, 3s },
        { [&] { snackbar.errorWithAction(u"m"_s, u"Retry"_s, noAction); }, 5s },
    };
    for (const auto &kind : kinds) {
        kind.show();
        // Checked 1 ms before the end and at the end, which pins the time exactly.
        timers.advance(kind.duration - 1ms);
        EXPECT_NE(snackbar.current(), nullptr) << kind.duration.count();
        timers.advance(1ms);
        EXPECT_EQ(snackbar.current(), nullptr) << kind.duration.count();
        // Lets the slide-out finish, so the next kind starts with an empty screen.
        timers.advance(200ms);
    }
}

TEST_F(AppSnackbarTest, ASecondBannerSlidesAFullyShownOneOut)
{
    snackbar.success(u"First"_s);
    // Completes the slide-in. Only a banner that has reached this phase slides out when it is
    // replaced.
    timers.advance(300ms);
    snackbar.error(u"Second"_s);

    // Both are on screen while the first slides out and the second slides in.
    EXPECT_EQ(onScreen(), (QStringList { u"First"_s, u"Second"_s }));
    EXPECT_EQ(current(), u"Second"_s);
    timers.advance(200ms);
    EXPECT_EQ(onScreen(), QStringList { u"Second"_s });
}

TEST_F(AppSnackbarTest, ASecondBannerRemovesOneStillSlidingInAtOnce)
{
    snackbar.success(u"First"_s);
    // Only 100 of the 300 ms have passed, so the first banner goes without a slide-out and the two
    // never overlap.
    timers.advance(100ms);
    snackbar.info(u"Second"_s);
    EXPECT_EQ(onScreen(), QStringList { u"Second"_s });
}

TEST_F(AppSnackbarTest, AnEarlierBannersWaitLeavesALaterOneAlone)
{
    snackbar.success(u"First"_s);
    timers.advance(2000ms);
    snackbar.errorWithAction(u"Second"_s, u"Retry"_s, [] {});
    // The first banner's 3 s end here; the second has 5 s of its own.
    timers.advance(1500ms);
    EXPECT_EQ(current(), u"Second"_s);
    // 1500 + 3500 = 5000 ms since the second banner appeared, its full time.
    timers.advance(3500ms);
    EXPECT_EQ(current(), QString());
}

TEST_F(AppSnackbarTest, ALoadingBannerStaysUntilItIsReplacedOrDismissed)
{
    snackbar.loading(u"Restoring"_s);
    // Far longer than any timed banner stays, so a loading banner can have no time limit of that
    // kind.
    timers.advance(60s);
    EXPECT_EQ(current(), u"Restoring"_s);

    snackbar.dismissCurrent();
    EXPECT_EQ(current(), QString());
    timers.advance(200ms);
    EXPECT_TRUE(onScreen().isEmpty());

    snackbar.loading(u"Restoring"_s);
    timers.advance(2min);
    // The loading banner is replaced like any other, so the caller need not dismiss it first.
    snackbar.success(u"Restored"_s);
    EXPECT_EQ(current(), u"Restored"_s);
}

TEST_F(AppSnackbarTest, AnActionNeedsBothALabelAndACallback)
{
    snackbar.successWithAction(u"m"_s, u"Undo"_s, std::function<void()>());
    EXPECT_FALSE(snackbar.current()->hasAction());
    EXPECT_EQ(snackbar.current()->actionLabel(), QString());
    // With only one of the two given, the banner still appears but offers no action.
    snackbar.errorWithAction(u"m"_s, QString(), [] {});
    EXPECT_FALSE(snackbar.current()->hasAction());
    snackbar.errorWithAction(u"m"_s, u"Retry"_s, [] {});
    EXPECT_TRUE(snackbar.current()->hasAction());
    EXPECT_EQ(snackbar.current()->actionLabel(), u"Retry"_s);
}

TEST_F(AppSnackbarTest, TheActionDismissesItsBannerAndRunsOnce)
{
    int runs = 0;
    snackbar.successWithAction(u"Deleted"_s, u"Undo"_s, [&] {
        ++runs;
        // The banner is gone before the action runs.
        EXPECT_EQ(snackbar.current(), nullptr);
    });
    timers.advance(300ms);
    // The pointer is kept because current() gives null after the first activation. The banner is
    // still sliding out then, so a quick second tap reaches the same object and must not run the
    // action again.
    SnackbarBanner *banner = snackbar.current();
    snackbar.activateAction(banner);
    snackbar.activateAction(banner);
    EXPECT_EQ(runs, 1);
}

TEST_F(AppSnackbarTest, ATapOnABannerSlidingOutLeavesTheCurrentOneAlone)
{
    snackbar.info(u"First"_s);
    timers.advance(300ms);
    SnackbarBanner *first = snackbar.current();
    snackbar.info(u"Second"_s);

    // The first banner is already on its way out. Dismissing it must act on that banner only, not
    // on whichever is current.
    snackbar.dismiss(first);
    EXPECT_EQ(current(), u"Second"_s);
    snackbar.dismiss(snackbar.current());
    EXPECT_EQ(current(), QString());
}

TEST_F(AppSnackbarTest, KindsCarryTheirIconAndAccent)
{
    snackbar.warning(u"m"_s);
    EXPECT_EQ(snackbar.current()->icon(), u"warning"_s);
    EXPECT_EQ(snackbar.current()->accent(), QColor::fromRgba(0xFFE65100));
    snackbar.loading(u"m"_s);
    EXPECT_TRUE(snackbar.current()->isLoading());
    // A loading banner has neither an icon nor an accent colour of its own.
    EXPECT_EQ(snackbar.current()->icon(), QString());
    EXPECT_FALSE(snackbar.current()->accent().isValid());
}

TEST(AppSnackbarWithoutHost, SkipsTheBannerWithADiagnosticLine)
{
    test::DiagnosticCapture capture;
    ManualTimers timers;
    AppSnackbar snackbar(timers);
    snackbar.success(u"Saved"_s);
    EXPECT_EQ(snackbar.rowCount(), 0);
    EXPECT_EQ(capture.linesOf(u"AppSnackbar"), QStringList { u"[AppSnackbar] no Overlay for context — snackbar skipped"_s });

    // A host that has gone counts as none.
    auto host = std::make_unique<QObject>();
    snackbar.addHost(host.get());
    // The test owns the host and destroys it while it is still registered, so the snackbar has to
    // notice that by itself.
    host.reset();
    snackbar.success(u"Saved"_s);
    EXPECT_EQ(snackbar.rowCount(), 0);
}

} // namespace
} // namespace bw
