/*
 * Tests how SettingsNotifier loads, changes, resets and publishes the app's settings, and how the
 * custom theme's palettes are worked out from them. A notifier starts with the defaults and reads
 * the store when the event loop next runs, so most tests go through loadedFrom(), which turns the
 * loop once. Setters then write to the store and publish, and tests compare the two sides.
 * FailingPreferences makes chosen reads or writes throw, to show what stays published after a
 * failure. The palette tests need no notifier and work on a plain AppSettings.
 */
#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "tests/support/platform/memorypreferences.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Preferences whose writes and removals of one key throw, as a store that cannot save would; reads may
// be made to throw as well.
class FailingPreferences final : public Preferences
{
public:
    // Left unset, this matches no key the tests use, so writes go through until a test names one.
    QString failingKey;
    // Affects value() alone; keys() still answers.
    bool failReads = false;

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override
    {
        if (failReads) {
            throw std::runtime_error("the store cannot be read");
        }
        return m_values.value(key);
    }
    [[nodiscard]] QStringList keys() const override
    {
        return m_values.keys();
    }
    void remove(const QString &key) override
    {
        // Checked before the removal, so a failing key keeps its stored value.
        failIfChosen(key);
        m_values.remove(key);
    }
    void clear() override
    {
        m_values.clear();
    }

private:
    // The typed setters of the base class, such as setString(), end here, so one check covers them
    // all.
    void store(const QString &key, PreferenceValue value) override
    {
        failIfChosen(key);
        m_values.setValue(key, std::move(value));
    }
    void failIfChosen(const QString &key) const
    {
        if (key == failingKey) {
            throw std::runtime_error("cannot write " + key.toStdString());
        }
    }

    MemoryPreferences m_values;
};

// A notifier that has published what the store holds.
std::unique_ptr<SettingsNotifier> loadedFrom(Preferences &store)
{
    // The notifier works on the caller's store, which therefore has to outlive it.
    auto notifier = std::make_unique<SettingsNotifier>(store);
    // The load waits in the event loop; without this turn the notifier would still show the
    // defaults.
    QCoreApplication::processEvents();
    return notifier;
}

TEST(SettingsLoad, PublishesTheDefaultsFirstThenTheStoredSettings)
{
    MemoryPreferences store;
    store.setInteger(u"week_start_day"_s, 3);
    SettingsNotifier notifier(store);
    QSignalSpy changes(&notifier, &SettingsNotifier::settingsChanged);
    // Nothing has run the event loop yet, so the stored 3 is not visible here.
    EXPECT_EQ(notifier.settings(), AppSettings());

    QCoreApplication::processEvents();
    // The whole load is announced by a single signal, however many settings it brings.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(notifier.settings().weekStartDay, 3);
}

// One stored number and the field it should end up in. The field is read through a function that
// returns double, so that whole and fractional settings can share a table.
struct NumberCase
{
    QString key;
    PreferenceValue stored;
    double (*field)(const AppSettings &);
    double expected;
};

double textScale(const AppSettings &settings)
{
    return settings.textScaleFactor;
}
double weekStart(const AppSettings &settings)
{
    return settings.weekStartDay;
}
double servings(const AppSettings &settings)
{
    return settings.householdServings;
}
double historyCount(const AppSettings &settings)
{
    return settings.quickAccessHistoryCount;
}

TEST(SettingsLoad, NumbersAreClampedToTheirRanges)
{
    // Values beyond a limit land on that limit: a text scale of 2.0 becomes 1.3 and 0.5 becomes
    // 0.8, while 1.15 lies between them and is kept. Week days run from 1 to 7, servings from 0 to
    // 99 and the history count from 0 to 50.
    const NumberCase cases[] = {
        { u"text_scale_factor"_s, 2.0, textScale, 1.3 },
        { u"text_scale_factor"_s, 0.5, textScale, 0.8 },
        { u"text_scale_factor"_s, 1.15, textScale, 1.15 },
        { u"week_start_day"_s, qint64(0), weekStart, 1 },
        { u"week_start_day"_s, qint64(9), weekStart, 7 },
        { u"household_servings"_s, qint64(150), servings, 99 },
        { u"household_servings"_s, qint64(-4), servings, 0 },
        { u"quick_access_history_count"_s, qint64(-5), historyCount, 0 },
        { u"quick_access_history_count"_s, qint64(500), historyCount, 50 },
        { u"quick_access_history_count"_s, qint64(12), historyCount, 12 },
    };
    for (const NumberCase &row : cases) {
        SCOPED_TRACE(row.key.toStdString());
        // A new store for each row keeps one row's value from reaching the next.
        MemoryPreferences store;
        store.setValue(row.key, row.stored);
        // The temporary notifier lives until the end of the full expression, long enough for the
        // field to be read from it.
        EXPECT_DOUBLE_EQ(row.field(loadedFrom(store)->settings()), row.expected);
    }
}

// One stored value and the member name expected after the load. An empty stored value means that
// the key is absent, not that it holds an empty string.
struct MemberCase
{
    QString key;
    std::optional<PreferenceValue> stored;
    QString (*field)(const AppSettings &);
    QString expected;
};

TEST(SettingsLoad, EnumerationsByMemberNameWithFallbacks)
{
    // These lambdas capture nothing, which lets them convert to the plain function pointer in
    // MemberCase. Comparing names rather than enumerators lets different enumerations share one
    // table.
    const auto theme = [](const AppSettings &settings) { return memberName(settings.appTheme); };
    const auto mode = [](const AppSettings &settings) { return memberName(settings.themeMode); };
    const auto measurement = [](const AppSettings &settings) { return memberName(settings.measurementSystem); };
    const auto chart = [](const AppSettings &settings) { return memberName(settings.nutritionChartStyle); };
    const auto palette = [](const AppSettings &settings) { return memberName(settings.nutritionPalette); };
    const auto layout = [](const AppSettings &settings) { return memberName(settings.ingredientLayout); };
    const auto recipePlaceholder = [](const AppSettings &settings) { return memberName(settings.recipePlaceholderMode); };
    const auto cookbookPlaceholder = [](const AppSettings &settings) { return memberName(settings.cookbookPlaceholderMode); };
    // Names must match exactly: "Ocean" is not taken for "ocean", and the number 3 is not taken as
    // a position in the enumeration. Each setting has its own fallback, for example "system" for
    // the theme mode and "donut" for the chart.
    const MemberCase cases[] = {
        { u"app_theme"_s, std::nullopt, theme, u"brindlewick"_s },
        { u"app_theme"_s, u"nonsense"_s, theme, u"brindlewick"_s },
        { u"app_theme"_s, u"Ocean"_s, theme, u"brindlewick"_s },
        { u"app_theme"_s, qint64(3), theme, u"brindlewick"_s },
        { u"app_theme"_s, u"ocean"_s, theme, u"ocean"_s },
        { u"theme_mode"_s, u"light"_s, mode, u"light"_s },
        { u"theme_mode"_s, u"dim"_s, mode, u"system"_s },
        { u"measurement_system"_s, u"metric"_s, measurement, u"metric"_s },
        { u"nutritionChartStyle"_s, u"pie"_s, chart, u"donut"_s },
        { u"nutritionChartStyle"_s, u"bars"_s, chart, u"bars"_s },
        { u"nutritionPalette"_s, u"mono"_s, palette, u"mono"_s },
        { u"ingredient_layout"_s, u"columnar"_s, layout, u"columnar"_s },
        { u"recipe_placeholder_mode"_s, u"gradient"_s, recipePlaceholder, u"gradient"_s },
        { u"cookbook_placeholder_mode"_s, u"nope"_s, cookbookPlaceholder, u"custom"_s },
    };
    for (const MemberCase &row : cases) {
        SCOPED_TRACE(row.key.toStdString());
        MemoryPreferences store;
        if (row.stored) {
            store.setValue(row.key, *row.stored);
        }
        EXPECT_EQ(row.field(loadedFrom(store)->settings()), row.expected);
    }
}

TEST(SettingsLoad, LanguageOutsideTheCatalogueLanguagesIsSystem)
{
    // A code has to match as it stands. "de_DE" is not shortened to "de" but falls back to
    // "system", as an unknown code does.
    const std::pair<QString, QString> cases[] = {
        { u"de"_s, u"de"_s },
        { u"it"_s, u"it"_s },
        { u"system"_s, u"system"_s },
        { u"xx"_s, u"system"_s },
        { u"de_DE"_s, u"system"_s },
        { u"iw"_s, u"system"_s },
        { QString(), u"system"_s },
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        MemoryPreferences store;
        store.setString(u"language_code"_s, stored);
        EXPECT_EQ(loadedFrom(store)->settings().languageCode, expected);
    }
}

TEST(SettingsLoad, CarbsBecomeCarbohydratesAtTheEndAndAreWrittenBack)
{
    // In the first case "carbs" leaves the front and its replacement goes to the end. In the
    // second "carbohydrates" is there already, so it keeps its place and "carbs" is just dropped.
    const std::pair<QStringList, QStringList> cases[] = {
        { { u"carbs"_s, u"protein"_s }, { u"protein"_s, u"carbohydrates"_s } },
        { { u"carbohydrates"_s, u"carbs"_s, u"fat"_s }, { u"carbohydrates"_s, u"fat"_s } },
    };
    for (const auto &[stored, expected] : cases) {
        MemoryPreferences store;
        store.setStringList(u"enabledNutrients"_s, stored);
        EXPECT_EQ(loadedFrom(store)->settings().enabledNutrients, expected);
        // The load itself has corrected the store; no setter was called.
        EXPECT_EQ(store.stringList(u"enabledNutrients"_s), expected);
    }
}

TEST(SettingsLoad, NutrientsWithoutCarbsAreNotRewritten)
{
    MemoryPreferences store;
    store.setStringList(u"enabledNutrients"_s, { u"fat"_s, u"iron"_s, u"fat"_s });
    EXPECT_EQ(loadedFrom(store)->settings().enabledNutrients, QStringList({ u"fat"_s, u"iron"_s }));
    // The repeated "fat" is dropped from what is published but stays in the store, as repeats
    // alone do not cause a write.
    EXPECT_EQ(store.stringList(u"enabledNutrients"_s), QStringList({ u"fat"_s, u"iron"_s, u"fat"_s }));
}

TEST(SettingsLoad, KitchenBuddyFallsBackToTheOldKeyAndStoresIt)
{
    MemoryPreferences store;
    store.setBoolean(u"nerd_mode"_s, true);
    EXPECT_TRUE(loadedFrom(store)->settings().kitchenBuddyEnabled);
    // The value is copied to the new key and the old key is left in place.
    EXPECT_EQ(store.boolean(u"kitchen_buddy_enabled"_s), true);
    EXPECT_EQ(store.boolean(u"nerd_mode"_s), true);

    // With both keys present the new one decides, even when it says false and the old one true.
    MemoryPreferences both;
    both.setBoolean(u"kitchen_buddy_enabled"_s, false);
    both.setBoolean(u"nerd_mode"_s, true);
    EXPECT_FALSE(loadedFrom(both)->settings().kitchenBuddyEnabled);
}

TEST(SettingsLoad, HiddenHomeSections)
{
    // No list of hidden sections is stored here, so the three older switches decide: the section
    // is hidden only while all its parts are off. Turning on the pinned part is enough to show it
    // again.
    MemoryPreferences allPartsOff;
    for (const QString &key : { u"quick_access_show_meal_plan"_s, u"quick_access_show_pinned"_s, u"quick_access_show_history"_s }) {
        allPartsOff.setBoolean(key, false);
    }
    EXPECT_EQ(loadedFrom(allPartsOff)->settings().hiddenHomeSections, QList<HomeSection> { HomeSection::JumpBackIn });

    allPartsOff.setBoolean(u"quick_access_show_pinned"_s, true);
    EXPECT_TRUE(loadedFrom(allPartsOff)->settings().hiddenHomeSections.isEmpty());

    MemoryPreferences stored;
    // The unknown name and the second "favorites" are dropped, and the rest keep their stored
    // order.
    stored.setStringList(u"home_hidden_sections"_s, { u"favorites"_s, u"bogus"_s, u"libraryChips"_s, u"favorites"_s });
    const AppSettings settings = loadedFrom(stored)->settings();
    EXPECT_EQ(settings.hiddenHomeSections, QList<HomeSection>({ HomeSection::Favorites, HomeSection::LibraryChips }));
    EXPECT_FALSE(settings.showsHomeSection(HomeSection::Favorites));
    EXPECT_TRUE(settings.showsHomeSection(HomeSection::JumpBackIn));
}

TEST(SettingsLoad, ColoursAreTheLowThirtyTwoBitsOfTheStoredNumber)
{
    MemoryPreferences store;
    store.setInteger(u"custom_theme_bg"_s, 0xFF6750A4);
    // As a 64-bit number -1 has all its bits set, so its low 32 bits give 0xFFFFFFFF. A colour
    // with no stored number stays empty rather than becoming 0.
    store.setInteger(u"custom_theme_dark_accent"_s, -1);
    const AppSettings settings = loadedFrom(store)->settings();
    EXPECT_EQ(settings.customBgColor, 0xFF6750A4);
    EXPECT_EQ(settings.customDarkAccentColor, 0xFFFFFFFF);
    EXPECT_EQ(settings.customPrimaryColor, std::nullopt);
}

TEST(SettingsLoad, AFailingStoreKeepsTheDefaults)
{
    FailingPreferences store;
    store.failReads = true;
    // Has to exist before the load, because the message is written while the load runs.
    test::DiagnosticCapture capture;
    // The exception from value() is caught within the load and reported, so it does not come out
    // of the event loop.
    EXPECT_EQ(loadedFrom(store)->settings(), AppSettings());
    EXPECT_EQ(capture.linesOf(u"Settings"), QStringList(u"[Settings] Could not load the settings: the store cannot be read"_s));
}

// One setter call and what the store should hold under the key afterwards; an empty value means
// that the key must be gone.
struct SetterCase
{
    const char *name;
    std::function<void(SettingsNotifier &)> set;
    QString key;
    std::optional<PreferenceValue> stored;
};

TEST(SettingsSetters, StoreTheirKeysInTheirStoredForms)
{
    const SetterCase cases[] = {
        { "theme by name", [](SettingsNotifier &n) { n.setAppTheme(AppColorTheme::Matcha); }, u"app_theme"_s, u"matcha"_s },
        { "mode by name", [](SettingsNotifier &n) { n.setThemeMode(ThemeMode::Dark); }, u"theme_mode"_s, u"dark"_s },
        { "measurement by name", [](SettingsNotifier &n) { n.setMeasurementSystem(MeasurementSystem::Metric); }, u"measurement_system"_s, u"metric"_s },
        { "chart by name", [](SettingsNotifier &n) { n.setNutritionChartStyle(NutritionChartStyle::Bars); }, u"nutritionChartStyle"_s, u"bars"_s },
        { "text scale clamped", [](SettingsNotifier &n) { n.setTextScaleFactor(5); }, u"text_scale_factor"_s, 1.3 },
        { "week start clamped", [](SettingsNotifier &n) { n.setWeekStartDay(0); }, u"week_start_day"_s, qint64(1) },
        { "servings clamped", [](SettingsNotifier &n) { n.setHouseholdServings(150); }, u"household_servings"_s, qint64(99) },
        { "no servings removes", [](SettingsNotifier &n) { n.setHouseholdServings(0); }, u"household_servings"_s, std::nullopt },
        { "none removes", [](SettingsNotifier &n) { n.setHouseholdServings(std::nullopt); }, u"household_servings"_s, std::nullopt },
        { "history count clamped", [](SettingsNotifier &n) { n.setQuickAccessHistoryCount(-3); }, u"quick_access_history_count"_s, qint64(0) },
        { "language kept", [](SettingsNotifier &n) { n.setLanguage(u"fr"_s); }, u"language_code"_s, u"fr"_s },
        { "unknown language is system", [](SettingsNotifier &n) { n.setLanguage(u"klingon"_s); }, u"language_code"_s, u"system"_s },
        { "cookbook", [](SettingsNotifier &n) { n.setCurrentCookbook(u"c1"_s); }, u"current_cookbook_id"_s, u"c1"_s },
        { "allergens in order",
            [](SettingsNotifier &n) {
                // The order given is the order stored; sorting would put "milk" first.
                n.setAllergens({ u"tree_nuts"_s, u"milk"_s });
            },
            u"allergens"_s,
            QStringList({ u"tree_nuts"_s, u"milk"_s }) },
        { "nutrients without repeats",
            [](SettingsNotifier &n) {
                // The first of two equal names keeps its place, so the second "fat" is the one
                // that goes.
                n.setEnabledNutrients({ u"fat"_s, u"sodium"_s, u"fat"_s });
            },
            u"enabledNutrients"_s,
            QStringList({ u"fat"_s, u"sodium"_s }) },
    };
    for (const SetterCase &row : cases) {
        SCOPED_TRACE(row.name);
        MemoryPreferences store;
        // Gives the two rows that expect a removal something to remove. Without it they would pass
        // even if the setter did nothing.
        store.setInteger(u"household_servings"_s, 4);
        const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
        row.set(*notifier);
        // An absent key reads as an empty value, which is how the removal rows compare equal.
        EXPECT_EQ(store.value(row.key), row.stored);
        // What is published is what a later start reads back.
        EXPECT_EQ(notifier->settings(), loadedFrom(store)->settings());
    }
}

TEST(SettingsSetters, NarrowSignalsFollowOnlyTheirField)
{
    MemoryPreferences store;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    QSignalSpy changes(notifier.get(), &SettingsNotifier::settingsChanged);
    QSignalSpy modes(notifier.get(), &SettingsNotifier::themeModeChanged);
    QSignalSpy themes(notifier.get(), &SettingsNotifier::appThemeChanged);
    QSignalSpy scales(notifier.get(), &SettingsNotifier::textScaleFactorChanged);

    notifier->setThemeMode(ThemeMode::Dark);
    // Setting the value that is already there publishes nothing, so the four calls make three
    // changes.
    notifier->setThemeMode(ThemeMode::Dark);
    // The week start has no part in the narrow signals watched here, so it raises only the general
    // one.
    notifier->setWeekStartDay(3);
    notifier->setTextScaleFactor(1.2);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(themes.count(), 0);
    EXPECT_EQ(scales.count(), 1);
}

TEST(SettingsSetters, ToggleNutrientRemovesOrAppends)
{
    MemoryPreferences store;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    notifier->toggleNutrient(u"fat"_s);
    notifier->toggleNutrient(u"iron"_s);
    // "fat" is among the defaults, so toggling takes it out; "iron" is not, so it is added at the
    // end.
    const QStringList expected { u"calories"_s, u"protein"_s, u"carbohydrates"_s, u"fiber"_s, u"sugar"_s, u"sodium"_s, u"iron"_s };
    EXPECT_EQ(notifier->settings().enabledNutrients, expected);
    EXPECT_EQ(store.stringList(u"enabledNutrients"_s), expected);
}

TEST(SettingsSetters, HiddenSectionsAreStoredInTheHomeScreensOrder)
{
    MemoryPreferences store;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    notifier->setHomeSectionShown(HomeSection::Favorites, false);
    notifier->setHomeSectionShown(HomeSection::LibraryChips, false);
    notifier->setHomeSectionShown(HomeSection::Browse, false);
    notifier->setHomeSectionShown(HomeSection::Browse, true);
    // The published list keeps the order in which sections were hidden, favorites first, while the
    // store gets the home screen's order. Browse was hidden and shown again, so it appears in
    // neither.
    EXPECT_EQ(notifier->settings().hiddenHomeSections, QList<HomeSection>({ HomeSection::Favorites, HomeSection::LibraryChips }));
    EXPECT_EQ(store.stringList(u"home_hidden_sections"_s), QStringList({ u"libraryChips"_s, u"favorites"_s }));
}

TEST(SettingsSetters, ShowingJumpBackInTurnsItsPartsOn)
{
    MemoryPreferences store;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    notifier->setQuickAccessShowMealPlan(false);
    notifier->setQuickAccessShowPinned(false);
    notifier->setQuickAccessShowHistory(false);

    // Hiding the section leaves its part switches as they were; only showing it changes them.
    notifier->setHomeSectionShown(HomeSection::JumpBackIn, false);
    EXPECT_FALSE(notifier->settings().quickAccessShowMealPlan);
    EXPECT_FALSE(notifier->settings().showsHomeSection(HomeSection::JumpBackIn));

    notifier->setHomeSectionShown(HomeSection::JumpBackIn, true);
    const AppSettings &settings = notifier->settings();
    EXPECT_TRUE(settings.showsHomeSection(HomeSection::JumpBackIn));
    EXPECT_TRUE(settings.quickAccessShowMealPlan && settings.quickAccessShowPinned && settings.quickAccessShowHistory);
    // The switches are written to the store too, so the parts are still on after a restart.
    for (const QString &key : { u"quick_access_show_meal_plan"_s, u"quick_access_show_pinned"_s, u"quick_access_show_history"_s }) {
        EXPECT_EQ(store.boolean(key), true) << key.toStdString();
    }
}

TEST(SettingsSetters, CustomColoursChooseTheCustomThemeAndDarkColoursDoNot)
{
    MemoryPreferences store;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    // Starts from a theme that is neither the default nor the custom one, so that an unwanted
    // switch would be noticed.
    notifier->setAppTheme(AppColorTheme::Forest);

    notifier->setCustomDarkColors({ .background = 0xFF101010, .primary = 0xFFA0A0FF, .accent = 0xFFFFA0A0 });
    EXPECT_EQ(notifier->settings().appTheme, AppColorTheme::Forest);
    EXPECT_EQ(store.string(u"app_theme"_s), u"forest"_s);
    // The colour is stored as a positive number. Had it been stored as a signed 32-bit value, it
    // would read back negative and not match.
    EXPECT_EQ(store.integer(u"custom_theme_dark_primary"_s), 0xFFA0A0FF);
    EXPECT_EQ(notifier->settings().customDarkBgColor, 0xFF101010);

    // Unlike the dark colours, these also select the custom theme, in the store as well as in the
    // published settings.
    notifier->setCustomColors({ .background = 0xFFFFFFFF, .primary = 0xFF3366CC, .accent = 0xFFCC6633 });
    EXPECT_EQ(notifier->settings().appTheme, AppColorTheme::Custom);
    EXPECT_EQ(store.string(u"app_theme"_s), u"custom"_s);
    EXPECT_EQ(store.integer(u"custom_theme_bg"_s), 0xFFFFFFFF);
    EXPECT_EQ(notifier->settings().customAccentColor, 0xFFCC6633);
}

TEST(SettingsSetters, ASetterBeforeTheLoadLandsOnTheStoredSettings)
{
    MemoryPreferences store;
    store.setInteger(u"week_start_day"_s, 3);
    SettingsNotifier notifier(store);
    // The event loop has not run since construction, so the load is still to come.
    notifier.setShowSurpriseMe(false);
    // The setter brings in the stored settings before it applies its change. Otherwise it would
    // publish the default week start of 1 along with the new value.
    EXPECT_EQ(notifier.settings().weekStartDay, 3);
    EXPECT_FALSE(notifier.settings().showSurpriseMe);

    // Now the waiting load runs, and it must not undo the setter's change.
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier.settings().weekStartDay, 3);
    EXPECT_FALSE(notifier.settings().showSurpriseMe);
}

TEST(SettingsSetters, AFailedWriteOfOneKeyPublishesNothing)
{
    FailingPreferences store;
    store.failingKey = u"week_start_day"_s;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    QSignalSpy changes(notifier.get(), &SettingsNotifier::settingsChanged);
    // The store's exception passes through the setter to its caller, and the published value stays
    // at the default of 1.
    EXPECT_THROW(notifier->setWeekStartDay(4), std::runtime_error);
    EXPECT_EQ(notifier->settings().weekStartDay, 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST(SettingsSetters, AWriteOfSeveralKeysFailingPartWayPublishesWhatWasStored)
{
    FailingPreferences store;
    // The accent is written after the background and the primary colour but before the theme name,
    // so failing here splits the operation in the middle.
    store.failingKey = u"custom_theme_accent"_s;
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    EXPECT_THROW(notifier->setCustomColors({ .background = 0xFF202020, .primary = 0xFF3366CC, .accent = 0xFFCC6633 }), std::runtime_error);
    const AppSettings &settings = notifier->settings();
    // The two colours already written are published although the call threw, so the settings match
    // the store. The theme name was never reached and keeps its default.
    EXPECT_EQ(settings.customBgColor, 0xFF202020);
    EXPECT_EQ(settings.customPrimaryColor, 0xFF3366CC);
    EXPECT_EQ(settings.customAccentColor, std::nullopt);
    EXPECT_EQ(settings.appTheme, AppColorTheme::Brindlewick);
}

TEST(SettingsSetters, AResetFailingPartWayPublishesWhatWasStored)
{
    FailingPreferences store;
    store.setString(u"theme_mode"_s, u"dark"_s);
    store.setString(u"language_code"_s, u"de"_s);
    store.setInteger(u"week_start_day"_s, 3);
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    // Chosen only now, because naming it earlier would make the setString() for the language above
    // throw.
    store.failingKey = u"language_code"_s;
    // The reset removes key by key and stops at the first failure. The theme mode went before the
    // language, so it is back at its default; the week start comes after it and keeps its 3.
    EXPECT_THROW(notifier->resetToDefaults(), std::runtime_error);
    const AppSettings &settings = notifier->settings();
    EXPECT_EQ(settings.themeMode, ThemeMode::System);
    EXPECT_EQ(settings.languageCode, u"de");
    EXPECT_EQ(settings.weekStartDay, 3);
}

TEST(SettingsReset, RemovesExactlyTheSettingsKeys)
{
    // The list includes the old "nerd_mode" key. If a reset left it behind, the next load would
    // take kitchen buddy's value from it again.
    const QStringList settingsKeys {
        u"app_theme"_s,
        u"theme_mode"_s,
        u"kitchen_buddy_enabled"_s,
        u"nerd_mode"_s,
        u"measurement_system"_s,
        u"current_cookbook_id"_s,
        u"language_code"_s,
        u"quick_access_show_history"_s,
        u"quick_access_history_count"_s,
        u"quick_access_show_meal_plan"_s,
        u"quick_access_show_pinned"_s,
        u"recipe_placeholder_mode"_s,
        u"cookbook_placeholder_mode"_s,
        u"allergens"_s,
        u"recipe_edit_layout"_s,
        u"text_scale_factor"_s,
        u"week_start_day"_s,
        u"household_servings"_s,
        u"ingredient_layout"_s,
        u"show_surprise_me"_s,
        u"home_hidden_sections"_s,
        u"custom_theme_bg"_s,
        u"custom_theme_primary"_s,
        u"custom_theme_accent"_s,
        u"custom_theme_dark_linked"_s,
        u"custom_theme_dark_bg"_s,
        u"custom_theme_dark_primary"_s,
        u"custom_theme_dark_accent"_s,
        u"defaultNutritionView"_s,
        u"nutritionChartStyle"_s,
        u"nutritionPalette"_s,
        u"showExpandedNutrition"_s,
        u"enabledNutrients"_s,
    };
    // Catches a key lost or added by accident when this list is edited.
    ASSERT_EQ(settingsKeys.size(), 33);
    MemoryPreferences store;
    for (const QString &key : settingsKeys) {
        // The text suits few of these settings, but only the presence of each key matters for the
        // check below.
        store.setString(key, u"stored"_s);
    }
    // These two keys share the store but are not settings, so a reset must leave them. Clearing
    // the whole store would lose them.
    store.setString(u"window_bounds_v1"_s, u"0.0,0.0,1280.0,840.0"_s);
    store.setString(u"onboarding_complete"_s, u"yes"_s);
    const std::unique_ptr<SettingsNotifier> notifier = loadedFrom(store);
    // Moves a published setting off its default, so that the reset has something to undo in memory
    // too.
    notifier->setWeekStartDay(5);

    notifier->resetToDefaults();
    // The store lists its keys in sorted order, not in the order they were written.
    EXPECT_EQ(store.keys(), QStringList({ u"onboarding_complete"_s, u"window_bounds_v1"_s }));
    EXPECT_EQ(notifier->settings(), AppSettings());
}

TEST(CustomThemePalettes, OnlyForTheCustomTheme)
{
    AppSettings settings;
    // Default settings use another theme, so there are no custom palettes to give.
    EXPECT_EQ(customThemePalettes(settings), std::nullopt);

    settings.appTheme = AppColorTheme::Custom;
    const std::optional<CustomThemePalettes> palettes = customThemePalettes(settings);
    ASSERT_TRUE(palettes);
    // None of the custom colours is set, so these three stand in for the missing ones.
    EXPECT_EQ(palettes->light, ThemePalette::deriveFrom({ .background = 0xFFF5F5F5, .primary = 0xFF6750A4, .accent = 0xFF7D5260 }, Brightness::Light));
    // Linked: the background darkened to a lightness of 0.12, the other two lightened.
    EXPECT_EQ(palettes->dark, ThemePalette::deriveFrom({ .background = 0xFF1F1F1F, .primary = 0xFFA394CB, .accent = 0xFFB7919E }, Brightness::Dark));
}

TEST(CustomThemePalettes, DarkColoursOfTheirOwnOnlyWhenUnlinkedAndComplete)
{
    AppSettings settings;
    settings.appTheme = AppColorTheme::Custom;
    settings.customDarkBgColor = 0xFF101820;
    settings.customDarkPrimaryColor = 0xFF80C0FF;
    settings.customDarkAccentColor = 0xFFFFC080;
    // All three dark colours are set, yet the dark palette is still derived from the light colours
    // because linking is on by default.
    EXPECT_EQ(customThemePalettes(settings)->dark.background, 0xFF1F1F1F);

    settings.customDarkLinked = false;
    EXPECT_EQ(customThemePalettes(settings)->dark,
        ThemePalette::deriveFrom({ .background = 0xFF101820, .primary = 0xFF80C0FF, .accent = 0xFFFFC080 }, Brightness::Dark));

    // One missing colour is enough to drop the other two: the background is derived again although
    // 0xFF101820 is still set. The two sources are never mixed.
    settings.customDarkAccentColor.reset();
    EXPECT_EQ(customThemePalettes(settings)->dark.background, 0xFF1F1F1F);
}

} // namespace
} // namespace bw
