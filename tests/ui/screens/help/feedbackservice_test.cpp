/*
 * Checks the mailto links a FeedbackService builds from a support address, an app version, a build
 * number and a callable that reads the Windows version. Links are compared as encoded text, or
 * decoded again where the body's layout matters.
 */
#include "app/ui/screens/help/feedbackservice.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The callable holds its own copy of the optional, so it can run after this function has returned.
FeedbackService serviceWith(QString version, std::optional<WindowsVersion> windows)
{
    return FeedbackService({
        .supportEmail = u"help@example.org"_s,
        .appVersion = std::move(version),
        .buildNumber = u"45"_s,
        .windowsVersion = [windows] { return windows; },
    });
}

TEST(FeedbackService, ASuggestionHasASubjectAndNoBody)
{
    EXPECT_EQ(serviceWith(u"1.2.0"_s, std::nullopt).email(u"Brindlewick suggestion"_s), u"mailto:help@example.org?subject=Brindlewick%20suggestion"_s);
}

TEST(FeedbackService, EncodesSubjectAndBodyAsUriComponents)
{
    // Unescaped, the "&" and "=" of the subject would start a new query field. Ä becomes its two
    // UTF-8 bytes, %C3%84.
    EXPECT_EQ(
        serviceWith(u"1.2.0"_s, std::nullopt).email(u"a&b=c"_s, u"line one\nÄ?"_s), u"mailto:help@example.org?subject=a%26b%3Dc&body=line%20one%0A%C3%84%3F"_s);
}

TEST(FeedbackService, TheBugReportNamesTheVersionAndTheDevice)
{
    const QString link = serviceWith(u"1.2.0"_s, WindowsVersion { 10, 0, 19045 }).bugReportEmail();
    ASSERT_TRUE(link.startsWith(u"mailto:help@example.org?subject=Brindlewick%20bug%20report&body="_s)) << link.toStdString();
    // Decoding the query makes the expected body readable, line breaks included.
    const QUrlQuery query(QUrl(link).query());
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded),
        u"What happened:\n\n\nSteps to reproduce:\n\n\n---\nApp: 1.2.0 (45)\nDevice: Windows 10.0 (Build 19045)\n"_s);
}

TEST(FeedbackService, MissingInformationNeverBlocksTheBugReport)
{
    const FeedbackService service = serviceWith(QString(), std::nullopt);
    EXPECT_EQ(service.appVersion(), u"unknown"_s);
    EXPECT_EQ(service.deviceInfo(), u"windows"_s);
    // This system is not Windows, so the build's own service cannot read a Windows version either.
    EXPECT_EQ(FeedbackService().deviceInfo(), u"windows"_s);
}

} // namespace
} // namespace bw
