#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct DurationCase
{
    const char *name;
    std::function<QString(const AppLocalizations &)> message;
    QString expected;
};

// English writes one hour in the singular and every other count, zero included, in the plural;
// counts never get digit grouping.
TEST(AppLocalizationsEnTest, DurationMessages)
{
    const DurationCase cases[] = {
        { "seconds", [](const AppLocalizations &l10n) { return l10n.durationSeconds(45); }, u"45 sec"_s },
        { "minutes", [](const AppLocalizations &l10n) { return l10n.durationMinutes(1); }, u"1 min"_s },
        { "one hour", [](const AppLocalizations &l10n) { return l10n.durationHours(1); }, u"1 hr"_s },
        { "hours", [](const AppLocalizations &l10n) { return l10n.durationHours(2); }, u"2 hrs"_s },
        { "zero hours", [](const AppLocalizations &l10n) { return l10n.durationHours(0); }, u"0 hrs"_s },
        { "hours and minutes", [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(1, 30); }, u"1 hr 30 min"_s },
        { "many hours and minutes", [](const AppLocalizations &l10n) { return l10n.durationHoursMinutes(2, 5); }, u"2 hr 5 min"_s },
        { "no grouping", [](const AppLocalizations &l10n) { return l10n.durationMinutes(12345); }, u"12345 min"_s },
    };
    const AppLocalizationsEn english;
    for (const DurationCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.message(english), testCase.expected);
    }
}

} // namespace
} // namespace bw
