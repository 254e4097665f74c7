/*
 * Checks the model behind the about screen: version text, outside links, bug report mail, rating
 * row, rights notice and licence texts. Each call of open() builds new services and a new model
 * over a recording launcher and a settable clock. The version and the mail come from coroutines
 * that stay suspended until a test renames a gate object, so a test can look at the model both
 * before and after they arrive. The licence checks need none of this and read the program's
 * resources directly.
 */
#include "app/l10n/catalogue.h"
#include "app/ui/screens/settings/about/aboutscreenmodel.h"
#include "app/ui/screens/settings/about/licences.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/scopedtimezone.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString Site = u"https://brindlewick.example"_s;
const QString Chat = u"https://chat.example/invite/abc"_s;
const QString Mail = u"mailto:support@example.com?subject=Bug%20report&body=Version%201.0"_s;

// The about screen's model over the recording opener, a fixed clock, and a version and bug mail that
// arrive when the test releases them.
class AboutModelTest : public testing::Test
{
protected:
    // Replaces the model of an earlier call, so a reference from that call must not be used
    // afterwards. Without an argument the review address is empty, which hides the rating row.
    AboutScreenModel &open(QString review = {})
    {
        services = std::make_unique<AboutServices>(AboutServices::Dependencies { .launcher = launcher,
            .clock = clock,
            .catalogue = catalogue,
            .version = [this]() -> QCoro::Task<QString> {
                // objectNameChanged is emitted only when the name really changes, so a gate has to
                // be given a name it does not hold yet.
                co_await qCoro(&versionGate, &QObject::objectNameChanged);
                co_return versionGate.objectName();
            },
            .bugReportMail = [this]() -> QCoro::Task<QString> {
                co_await qCoro(&mailGate, &QObject::objectNameChanged);
                co_return mailGate.objectName();
            },
            .websiteUrl = Site,
            .communityChatUrl = Chat,
            .reviewUrl = std::move(review) });
        model = std::make_unique<AboutScreenModel>();
        model->setServices(services.get());
        return *model;
    }

    // Midnight UTC on 1 January 2026, in milliseconds since the epoch.
    FakeClock clock { 1767225600000 };
    FakeUrlLauncher launcher;
    Catalogue catalogue { u"en"_s };
    // Their names are the version and the mail; a new name releases the wait.
    QObject versionGate;
    QObject mailGate;
    std::unique_ptr<AboutServices> services;
    // Declared last and so destroyed first, while the services it points to and the gates are
    // still there.
    std::unique_ptr<AboutScreenModel> model;
};

TEST_F(AboutModelTest, TheVersionReadsAsDotsUntilItArrives)
{
    AboutScreenModel &page = open();
    // The spy starts after open(), so it counts only the change that the arrival itself causes.
    QSignalSpy changes(&page, &AboutScreenModel::versionChanged);
    EXPECT_EQ(page.versionText(), u"..."_s);
    versionGate.setObjectName(u"2.4.1"_s);
    // Runs whatever the release has queued before the text is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.versionText(), u"2.4.1"_s);
    EXPECT_EQ(changes.count(), 1);
}

// Each link opens its build-setting address in an outside application.
struct LinkCase
{
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char *name;
    QString link;
    QString address;
};

class AboutLinks : public AboutModelTest, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(AboutLinks, OpenTheirAddressOutsideTheProgram)
{
    // Every row opens with a review address, because the "rate" link has nothing to open without
    // one.
    AboutScreenModel &page = open(u"https://store.example/review/9N"_s);
    // Runs the event loop until the task has finished, so the launcher's record is complete on the
    // next line.
    QCoro::waitFor(page.openTask(GetParam().link));
    // Comparing the whole list also proves that the address was launched just once.
    EXPECT_EQ(launcher.launched(), QStringList { GetParam().address });
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::ExternalApplication);
}

INSTANTIATE_TEST_SUITE_P(Links,
    AboutLinks,
    testing::Values(LinkCase { "website", u"website"_s, Site },
        LinkCase { "privacy", u"privacy"_s, Site + u"/privacy"_s },
        LinkCase { "terms", u"terms"_s, Site + u"/terms"_s },
        LinkCase { "community", u"community"_s, Chat },
        LinkCase { "rate", u"rate"_s, u"https://store.example/review/9N"_s }),
    [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST_F(AboutModelTest, TheRatingRowIsThereOnlyWithAReviewAddress)
{
    EXPECT_FALSE(open().showsRating());
    // The model here is the one the open() call above made, still without a review address: asking
    // for the link directly ends quietly instead of launching an empty address.
    QCoro::waitFor(model->openTask(u"rate"_s));
    EXPECT_TRUE(launcher.launched().isEmpty());
    EXPECT_TRUE(open(u"https://store.example/review/9N"_s).showsRating());
    EXPECT_EQ(model->websiteDomain(), u"brindlewick.example"_s);
}

TEST_F(AboutModelTest, ALinkTheDesktopCannotOpenIsToldWithItsAddress)
{
    struct Case
    {
        const char *name;
        FakeUrlLauncher::Outcome outcome;
    };
    for (const Case c : { Case { "not_opened", FakeUrlLauncher::Outcome::NotOpened }, Case { "throws", FakeUrlLauncher::Outcome::Throws } }) {
        SCOPED_TRACE(c.name);
        AboutScreenModel &page = open();
        launcher.setOutcome(c.outcome);
        // Each round has a new model, so each needs its own spy. Both outcomes, a plain refusal
        // and an exception, must end in exactly one signal.
        QSignalSpy failures(&page, &AboutScreenModel::openFailed);
        QCoro::waitFor(page.openTask(u"terms"_s));
        ASSERT_EQ(failures.count(), 1);
        // The message carries the full address and not the link's short name, so the user can
        // still copy it.
        EXPECT_EQ(failures.at(0).at(0).toString(), u"Could not open "_s + Site + u"/terms"_s);
    }
}

TEST_F(AboutModelTest, TheBugMailOpensOnceReadyAndATurnedDownOneIsTold)
{
    AboutScreenModel &page = open();
    launcher.setOutcome(FakeUrlLauncher::Outcome::NotOpened);
    QSignalSpy failures(&page, &AboutScreenModel::openFailed);
    // Unlike openTask(), this returns at once with the mail still pending, so the check below sees
    // the state in between.
    page.open(u"bugReport"_s);
    EXPECT_TRUE(launcher.launched().isEmpty()) << "nothing opens before the mail is ready";
    mailGate.setObjectName(Mail);
    QCoreApplication::processEvents();
    // The launcher records an address even when it turns it down, so one attempt shows here and
    // its failure in the spy.
    EXPECT_EQ(launcher.launched(), QStringList { Mail });
    EXPECT_EQ(launcher.lastMode(), UrlLauncher::Mode::ExternalApplication);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString(), u"Could not open "_s + Mail);
}

TEST_F(AboutModelTest, LeavingWhileTheBugMailIsPreparedOpensNothing)
{
    open().open(u"bugReport"_s);
    // Destroys the model while its request for the mail is still suspended. The gate belongs to
    // the fixture, so it can still be released afterwards, and the late mail must then have no
    // effect.
    model.reset();
    mailGate.setObjectName(Mail);
    QCoreApplication::processEvents();
    EXPECT_TRUE(launcher.launched().isEmpty());
}

// The rights notice holds the year of the local date at the time the screen was made.
struct YearCase
{
    const char *name;
    const char *zone;
    // Milliseconds since the epoch in UTC; the zone alone decides which year this falls in.
    qint64 millis;
    int year;
};

class AboutRightsNotice : public AboutModelTest, public testing::WithParamInterface<YearCase>
{
};

TEST_P(AboutRightsNotice, HoldsTheLocalYear)
{
    // Zone and clock are both set before open(), because the notice takes its year when the model
    // is made. In the last row 1798763400000 is 00:30 UTC on 1 January 2027, which is 16:30 on 31
    // December in Los Angeles, so the year is still 2026.
    const test::ScopedTimeZone zone(GetParam().zone);
    clock.setMillis(GetParam().millis);
    EXPECT_EQ(open().rightsNotice(), u"© %1 Brindlewick"_s.arg(GetParam().year));
}

// 2026-12-31 23:30 UTC: already 1 January 2027 at UTC+14, still 31 December in Los Angeles.
INSTANTIATE_TEST_SUITE_P(Zones,
    AboutRightsNotice,
    testing::Values(YearCase { "kiritimati", "Pacific/Kiritimati", 1798759800000, 2027 },
        YearCase { "utc", "UTC", 1798759800000, 2026 },
        YearCase { "los_angeles_new_year_utc", "America/Los_Angeles", 1798763400000, 2026 }),
    [](const testing::TestParamInfo<YearCase> &info) { return std::string(info.param.name); });

TEST(AboutLicences, EveryComponentHasItsTextFromTheResources)
{
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(licences::components().isEmpty());
    for (const licences::Component &component : licences::components()) {
        SCOPED_TRACE(component.id.toString().toStdString());
        for (const QStringView path : component.files) {
            EXPECT_TRUE(QFile::exists(path.toString())) << path.toString().toStdString();
        }
        EXPECT_FALSE(licences::licenceText(component.id).isEmpty());
    }
    // Two known ids are matched against the heading of their own licence, which a mixed-up text
    // would fail. An unknown id gives an empty text and no error.
    EXPECT_TRUE(licences::licenceText(u"qt").contains(u"GNU LESSER GENERAL PUBLIC LICENSE"_s));
    EXPECT_TRUE(licences::licenceText(u"noto-sans").contains(u"SIL OPEN FONT LICENSE"_s));
    EXPECT_TRUE(licences::licenceText(u"unknown").isEmpty());
}

} // namespace
} // namespace bw
