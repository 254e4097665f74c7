/*
 * Checks that RecipeFontScaleNotifier keeps its factor between 0.8 and 1.6, stores it in the
 * preferences and reads it back. Each test starts from empty in-memory preferences, which stand
 * between the notifier and the assertions: a test sets one side and looks at the other.
 */
#include "app/ui/screens/recipe/recipefontscalenotifier.h"

#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString key = u"recipe_font_scale"_s;

struct ScaleCase
{
    const char *name;
    double requested;
    double kept;
};

class SetScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(SetScale, ShowsAndStoresTheFactorWithinRange)
{
    MemoryPreferences preferences;
    RecipeFontScaleNotifier notifier(preferences);
    notifier.setScale(GetParam().requested);
    EXPECT_DOUBLE_EQ(notifier.scale(), GetParam().kept) << GetParam().name;
    // The stored value is the clamped one, not the one asked for: 2.0 is kept as 1.6.
    EXPECT_EQ(preferences.real(key), GetParam().kept) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetScale, testing::Values(ScaleCase { "too large", 2.0, 1.6 }, ScaleCase { "too small", 0.5, 0.8 }, ScaleCase { "within", 1.2, 1.2 }));

TEST(RecipeFontScale, ResetGoesBackToNormalAndIsStored)
{
    MemoryPreferences preferences;
    RecipeFontScaleNotifier notifier(preferences);
    notifier.setScale(1.4);
    // Attached after the change to 1.4, so that only the reset is counted.
    QSignalSpy changed(&notifier, &RecipeFontScaleNotifier::scaleChanged);
    notifier.reset();
    EXPECT_DOUBLE_EQ(notifier.scale(), 1.0);
    EXPECT_EQ(preferences.real(key), 1.0);
    EXPECT_EQ(changed.size(), 1);

    // NaN compares false with both limits, so comparing alone would not bring it into range.
    notifier.setScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(notifier.scale(), 1.0);
}

TEST(RecipeFontScale, ReadsTheStoredFactorClampedIntoRange)
{
    MemoryPreferences preferences;
    // A new notifier for each check, so that the factor comes from the preferences and not from an
    // earlier instance.
    EXPECT_DOUBLE_EQ(RecipeFontScaleNotifier(preferences).scale(), 1.0);
    preferences.setReal(key, 1.3);
    EXPECT_DOUBLE_EQ(RecipeFontScaleNotifier(preferences).scale(), 1.3);
    // Written by hand or by another version: clamped as the settings are.
    preferences.setReal(key, 3.0);
    EXPECT_DOUBLE_EQ(RecipeFontScaleNotifier(preferences).scale(), 1.6);
    // Text under the key is no number, so the factor falls back to 1.0.
    preferences.setString(key, u"big"_s);
    EXPECT_DOUBLE_EQ(RecipeFontScaleNotifier(preferences).scale(), 1.0);
}

TEST(RecipeFontScale, LabelsTheFactorAsAPercentage)
{
    EXPECT_EQ(RecipeFontScaleNotifier::percentText(1.2), u"120%"_s);
    // In doubles 1.1 * 100 is slightly above 110, yet the label must show a whole number.
    EXPECT_EQ(RecipeFontScaleNotifier::percentText(0.8 + 0.1 * 3), u"110%"_s);
    EXPECT_EQ(RecipeFontScaleNotifier::percentText(1.0), u"100%"_s);
}

} // namespace
} // namespace bw
