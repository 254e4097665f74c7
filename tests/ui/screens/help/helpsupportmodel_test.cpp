/*
 * Drives a HelpSupportModel against a fake launcher that records the addresses it is given and can
 * be told to refuse or throw. Activating an entry id ends in a launched address, a pushRequested
 * signal for an in-app page or a failed signal with banner text. Signal spies record the last two,
 * so a test activates an entry and then reads the launcher or a spy.
 */
#include "app/ui/screens/help/helpsupportmodel.h"
#include "tests/support/platform/fakeurllauncher.h"

#include "app/l10n/catalogue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class HelpSupportModelTest : public testing::Test
{
protected:
    HelpSupportModelTest()
    {
        model.setCatalogue(&catalogue);
        model.setLauncher(&launcher);
    }

    // Takes the first argument of each recorded failed signal, in the order of emission.
    [[nodiscard]] QStringList failures() const
    {
        QStringList texts;
        for (const QList<QVariant> &call : failed) {
            texts.append(call.at(0).toString());
        }
        return texts;
    }

    FakeUrlLauncher launcher;
    Catalogue catalogue;
    // The model is declared after the launcher and catalogue it points to, so it is destroyed
    // before them. The spies follow because they connect to it.
    HelpSupportModel model { FeedbackService({ .supportEmail = u"help@example.org"_s, .appVersion = u"1.0"_s, .buildNumber = u"1"_s }), nullptr };
    QSignalSpy failed { &model, &HelpSupportModel::failed };
    QSignalSpy pushed { &model, &HelpSupportModel::pushRequested };
};

TEST_F(HelpSupportModelTest, ListsTheSevenEntriesInOrder)
{
    QStringList ids;
    for (const QVariant &entry : model.helpEntries() + model.feedbackEntries()) {
        ids.append(entry.toMap().value(u"id"_s).toString());
    }
    EXPECT_EQ(ids, (QStringList { u"community"_s, u"contact"_s, u"importGuides"_s, u"faq"_s, u"website"_s, u"suggestion"_s, u"bugReport"_s }));
    EXPECT_EQ(model.helpEntries().at(1).toMap().value(u"subtitle"_s).toString(), u"help@example.org"_s);
}

TEST_F(HelpSupportModelTest, MailsGoToTheDesktopsMailProgram)
{
    model.activate(u"suggestion"_s);
    model.activate(u"bugReport"_s);
    ASSERT_EQ(launcher.launched().size(), 2);
    EXPECT_EQ(launcher.launched().at(0), u"mailto:help@example.org?subject=Brindlewick%20suggestion"_s);
    EXPECT_TRUE(launcher.launched().at(1).contains(u"&body="_s));
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::PlatformDefault);
    EXPECT_TRUE(failures().isEmpty());
}

// One row of the failure table: the entry to activate, what the launcher does, and the exact
// banner expected.
struct LaunchCase
{
    const char *name;
    QString entry;
    FakeUrlLauncher::Outcome outcome;
    QString banner;
};

class LaunchFailure : public HelpSupportModelTest, public testing::WithParamInterface<LaunchCase>
{
};

TEST_P(LaunchFailure, IsReportedInTheBannersText)
{
    // The error text is set in each case, but just the Throws banners end with it. A NotOpened
    // banner has no reason to give.
    launcher.setOutcome(GetParam().outcome);
    launcher.setErrorText(u"no handler"_s);
    model.activate(GetParam().entry);
    // Comparing whole lists also catches a second report for the same activation.
    EXPECT_EQ(failures(), QStringList { GetParam().banner }) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases,
    LaunchFailure,
    testing::Values(LaunchCase { "no mail program", u"contact"_s, FakeUrlLauncher::Outcome::NotOpened, u"Could not open email client"_s },
        LaunchCase { "the mail opener fails", u"contact"_s, FakeUrlLauncher::Outcome::Throws, u"Could not open email: no handler"_s },
        LaunchCase { "no browser", u"website"_s, FakeUrlLauncher::Outcome::NotOpened, u"Could not open https://example.com"_s },
        LaunchCase { "the browser opener fails", u"community"_s, FakeUrlLauncher::Outcome::Throws, u"Could not open link: no handler"_s }));

TEST_F(HelpSupportModelTest, WebAddressesOpenInTheBrowserAndGuidesAsPages)
{
    model.activate(u"community"_s);
    // The mode is read before the page entries are activated, so it belongs to the community
    // address.
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::ExternalApplication);
    model.activate(u"importGuides"_s);
    model.activate(u"faq"_s);
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_EQ(pushed.at(0).at(0).toString(), u"/import-guides"_s);
    EXPECT_EQ(pushed.at(1).at(0).toString(), u"/faq"_s);
}

} // namespace
} // namespace bw
