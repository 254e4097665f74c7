#include "app/platform/fakeclipboard.h"
#include "app/platform/mailsystemshare.h"
#include "app/platform/urllauncher.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(MailSystemShare, WritesTheSubjectAndTheBodyPercentEncoded)
{
    const QUrl url = MailSystemShare::mailMessageUrl(u"Groceries\n☐ milk & eggs #2\n"_s, u"Shared from Brindlewick"_s);
    EXPECT_EQ(url.scheme(), u"mailto"_s);
    EXPECT_EQ(url.toEncoded(),
        "mailto:?subject=Shared%20from%20Brindlewick&body=Groceries%0D%0A%E2%98%90%20milk%20%26%20eggs%20%232%0D%0A");
}

struct OutcomeCase
{
    const char *name;
    FakeUrlLauncher::Outcome launch;
    ShareOutcome expected;
    bool copied;
};

class MailSystemShareOutcome : public testing::TestWithParam<OutcomeCase>
{
};

TEST_P(MailSystemShareOutcome, CopiesTheTextWhenNoMailProgramTakesIt)
{
    FakeUrlLauncher launcher;
    launcher.setOutcome(GetParam().launch);
    launcher.setErrorText(u"no opener"_s);
    FakeClipboard clipboard;
    MailSystemShare share(launcher, clipboard);

    const ShareOutcome outcome = QCoro::waitFor(share.shareText(u"https://example.com/s/abc"_s, u"Shared from Brindlewick"_s, {}));

    EXPECT_EQ(outcome, GetParam().expected);
    ASSERT_EQ(launcher.launched().size(), 1);
    EXPECT_TRUE(launcher.launched().constFirst().startsWith(u"mailto:?subject="_s));
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::PlatformDefault);
    EXPECT_EQ(clipboard.text().has_value(), GetParam().copied);
    if (GetParam().copied) {
        EXPECT_EQ(*clipboard.text(), u"https://example.com/s/abc"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MailSystemShareOutcome,
    testing::Values(OutcomeCase { "opened", FakeUrlLauncher::Outcome::Opened, ShareOutcome::Handed, false },
        OutcomeCase { "notOpened", FakeUrlLauncher::Outcome::NotOpened, ShareOutcome::Copied, true },
        OutcomeCase { "openerFails", FakeUrlLauncher::Outcome::Throws, ShareOutcome::Copied, true }),
    [](const testing::TestParamInfo<OutcomeCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
