#include "app/l10n/catalogue.h"
#include "app/platform/desktopurllauncher.h"
#include "app/ui/screens/settings/about/aboutscreenmodel.h"
#include "tests/support/platform/fakeclock.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QStringList recordedOpens()
{
    QFile record(qEnvironmentVariable("BW_XDG_OPEN_RECORD"));
    if (!record.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(record.readAll()).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

// CTest runs this under an X server with a recording xdg-open first on PATH
// (tests/support/browser/withrecordingopener.sh): the about screen's links and its bug mail reach the
// desktop's opener as they are, and none is reported as unopened.
TEST(AboutDesktopOpener, TheLinksAndTheBugMailReachTheDesktopsOpener)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("BW_XDG_OPEN_RECORD")) << "run through withrecordingopener.sh";
    DesktopUrlLauncher launcher;
    FakeClock clock { 1767225600000 };
    Catalogue catalogue { u"en"_s };
    const QString mail = u"mailto:support@example.com?subject=Bug%20report&body=What%20happened%3F"_s;
    AboutServices services({ .launcher = launcher,
        .clock = clock,
        .catalogue = catalogue,
        .version = []() -> QCoro::Task<QString> { co_return u"1.0.0"_s; },
        .bugReportMail = [mail]() -> QCoro::Task<QString> { co_return mail; },
        .websiteUrl = u"https://brindlewick.example"_s,
        .communityChatUrl = u"https://chat.example/invite/abc"_s });
    AboutScreenModel model;
    model.setServices(&services);
    QSignalSpy failures(&model, &AboutScreenModel::openFailed);

    QCoro::waitFor(model.openTask(u"privacy"_s));
    QCoro::waitFor(model.openTask(u"bugReport"_s));

    ASSERT_TRUE(QTest::qWaitFor([] { return recordedOpens().size() == 2; }, 10'000)) << recordedOpens().join(u'\n').toStdString();
    EXPECT_EQ(recordedOpens(), (QStringList { u"https://brindlewick.example/privacy"_s, mail }));
    EXPECT_EQ(failures.count(), 0);
}

} // namespace
} // namespace bw
