/*
 * Loads the settings from the preferences store, keeps them in one AppSettings value and announces
 * its changes. Every setter makes sure first that the stored settings are loaded, because it
 * publishes a copy of all of them with its own part replaced. Values with a range are clamped both
 * when read and when set. publish() is the one place where the settings are replaced and signals
 * go out, and it stays silent when nothing differs. Setters that write several keys as one change
 * use writeSeveral(), which returns to what the store holds when a write fails.
 */
#include "app/providers/settingsnotifier.h"

#include "app/l10n/applocalizations.h"
#include "app/platform/preferences.h"
#include "app/utils/diagnostics.h"

#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

namespace key {
// These texts name the values in stores already written. A changed text would make the saved value
// look missing, and the setting would fall back to its default.
const QString appTheme = u"app_theme"_s;
const QString themeMode = u"theme_mode"_s;
const QString kitchenBuddyEnabled = u"kitchen_buddy_enabled"_s;
// An older version's name of the kitchen-buddy flag.
const QString nerdMode = u"nerd_mode"_s;
const QString measurementSystem = u"measurement_system"_s;
const QString currentCookbookId = u"current_cookbook_id"_s;
const QString languageCode = u"language_code"_s;
const QString quickAccessShowHistory = u"quick_access_show_history"_s;
const QString quickAccessHistoryCount = u"quick_access_history_count"_s;
const QString quickAccessShowMealPlan = u"quick_access_show_meal_plan"_s;
const QString quickAccessShowPinned = u"quick_access_show_pinned"_s;
const QString recipePlaceholderMode = u"recipe_placeholder_mode"_s;
const QString cookbookPlaceholderMode = u"cookbook_placeholder_mode"_s;
const QString allergens = u"allergens"_s;
const QString textScaleFactor = u"text_scale_factor"_s;
const QString weekStartDay = u"week_start_day"_s;
const QString householdServings = u"household_servings"_s;
const QString ingredientLayout = u"ingredient_layout"_s;
const QString showSurpriseMe = u"show_surprise_me"_s;
const QString hiddenHomeSections = u"home_hidden_sections"_s;
const QString customBg = u"custom_theme_bg"_s;
const QString customPrimary = u"custom_theme_primary"_s;
const QString customAccent = u"custom_theme_accent"_s;
const QString customDarkLinked = u"custom_theme_dark_linked"_s;
const QString customDarkBg = u"custom_theme_dark_bg"_s;
const QString customDarkPrimary = u"custom_theme_dark_primary"_s;
const QString customDarkAccent = u"custom_theme_dark_accent"_s;
const QString nutritionChartStyle = u"nutritionChartStyle"_s;
const QString nutritionPalette = u"nutritionPalette"_s;
const QString enabledNutrients = u"enabledNutrients"_s;
} // namespace key

struct ColorKeys
{
    QString background;
    QString primary;
    QString accent;
};

// Constants of one file are initialised from top to bottom, and these copy the key texts, so they
// must stay below the key namespace, as must resetKeys.
const ColorKeys lightColorKeys { key::customBg, key::customPrimary, key::customAccent };
const ColorKeys darkColorKeys { key::customDarkBg, key::customDarkPrimary, key::customDarkAccent };

// Everything the reset removes, in this order: the settings' own keys and four that only other parts of
// the application (the recipe editor, the nutrition screens) or an older version read.
const std::array<QString, 33> resetKeys {
    key::appTheme,
    key::themeMode,
    key::kitchenBuddyEnabled,
    key::nerdMode,
    key::measurementSystem,
    key::currentCookbookId,
    key::languageCode,
    key::quickAccessShowHistory,
    key::quickAccessHistoryCount,
    key::quickAccessShowMealPlan,
    key::quickAccessShowPinned,
    key::recipePlaceholderMode,
    key::cookbookPlaceholderMode,
    key::allergens,
    u"recipe_edit_layout"_s,
    key::textScaleFactor,
    key::weekStartDay,
    key::householdServings,
    key::ingredientLayout,
    key::showSurpriseMe,
    key::hiddenHomeSections,
    key::customBg,
    key::customPrimary,
    key::customAccent,
    key::customDarkLinked,
    key::customDarkBg,
    key::customDarkPrimary,
    key::customDarkAccent,
    u"defaultNutritionView"_s,
    key::nutritionChartStyle,
    key::nutritionPalette,
    u"showExpandedNutrition"_s,
    key::enabledNutrients,
};

// An older version called the carbohydrates nutrient "carbs".
const QString oldCarbohydratesKey = u"carbs"_s;
const QString carbohydratesKey = u"carbohydrates"_s;

// Both ends belong to the range. They are 64 bits wide, like the numbers they are compared with.
struct Range
{
    qint64 min;
    qint64 max;
};

constexpr double minTextScaleFactor = 0.8;
constexpr double maxTextScaleFactor = 1.3;
constexpr Range weekStartDays { 1, 7 };
constexpr Range householdServingsRange { 0, 99 };
constexpr Range quickAccessHistoryCounts { 0, 50 };

// The value is clamped before it is narrowed. A stored week start of 4294967297 becomes 7;
// narrowed first, it would turn into 1 and pass for a valid day.
int clamped(qint64 value, Range range)
{
    return static_cast<int>(std::clamp(value, range.min, range.max));
}

// NaN needs its own case, because std::clamp would return it unchanged; it gives the default.
// Other factors are limited, so 2.0 becomes 1.3.
double clampedTextScaleFactor(double factor)
{
    return std::isnan(factor) ? AppSettings().textScaleFactor : std::clamp(factor, minTextScaleFactor, maxTextScaleFactor);
}

// The code itself when it is "system" or exactly one of the catalogue languages; "system" otherwise, so
// that no language without a catalogue is ever forced.
QString languageSetting(const QString &code)
{
    const std::optional<QString> language = l10n::catalogueLanguage(code);
    return language && *language == code ? code : systemLanguage.toString();
}

// The first of equal entries stays in its place, so the order of the list is kept.
QStringList withoutRepeats(QStringList list)
{
    list.removeDuplicates();
    return list;
}

// The names of the sections in the home screen's order, whatever order they were hidden in.
QStringList sectionNames(const QList<HomeSection> &sections)
{
    QStringList names;
    for (const HomeSection section : allMembers<HomeSection>()) {
        if (sections.contains(section)) {
            names.append(memberName(section));
        }
    }
    return names;
}

// A missing name and a name that no member has both give the fallback, so an unknown stored choice
// does not stop the loading.
template<typename Enum>
Enum storedMember(const Preferences &store, const QString &key, Enum fallback)
{
    const std::optional<QString> name = store.string(key);
    return name ? memberNamed<Enum>(*name).value_or(fallback) : fallback;
}

int storedInteger(const Preferences &store, const QString &key, int fallback, Range range)
{
    // A number out of range is limited, not replaced by the fallback: 120 stored household
    // servings are read as 99.
    return clamped(store.integer(key).value_or(fallback), range);
}

// Each byte of the stored whole number is one channel: alpha in the top byte.
std::optional<Argb> storedColor(const Preferences &store, const QString &key)
{
    // The mask keeps the low 32 bits, so a colour stored as a negative number is read too: -1
    // gives 0xFFFFFFFF, opaque white. A missing key gives no colour.
    const std::optional<qint64> value = store.integer(key);
    return value ? std::optional(Argb(static_cast<std::uint32_t>(*value & 0xFFFFFFFF))) : std::nullopt;
}

// Three separate writes, of which a later one may fail after an earlier one succeeded; the callers
// therefore run this inside writeSeveral().
void storeColors(Preferences &store, const ColorKeys &keys, const SeedColors &colors)
{
    store.setInteger(keys.background, colors.background.value);
    store.setInteger(keys.primary, colors.primary.value);
    store.setInteger(keys.accent, colors.accent.value);
}

// The settings as the store holds them, and what loading them must write back.
struct StoredSettings
{
    AppSettings settings;
    // The kitchen-buddy flag came from the key of an older version.
    bool kitchenBuddyFromOldKey = false;
    // The stored nutrients named carbohydrates "carbs".
    bool carbohydratesRenamed = false;
};

// The settings come in with their defaults, and each field's own value serves as its fallback. The
// defaults are thus written down in AppSettings alone; the other read functions work the same way.
void readChoices(const Preferences &store, AppSettings &settings)
{
    settings.appTheme = storedMember(store, key::appTheme, settings.appTheme);
    settings.themeMode = storedMember(store, key::themeMode, settings.themeMode);
    settings.measurementSystem = storedMember(store, key::measurementSystem, settings.measurementSystem);
    settings.recipePlaceholderMode = storedMember(store, key::recipePlaceholderMode, settings.recipePlaceholderMode);
    settings.cookbookPlaceholderMode = storedMember(store, key::cookbookPlaceholderMode, settings.cookbookPlaceholderMode);
    settings.nutritionChartStyle = storedMember(store, key::nutritionChartStyle, settings.nutritionChartStyle);
    settings.nutritionPalette = storedMember(store, key::nutritionPalette, settings.nutritionPalette);
    settings.ingredientLayout = storedMember(store, key::ingredientLayout, settings.ingredientLayout);
}

void readValues(const Preferences &store, AppSettings &settings)
{
    settings.currentCookbookId = store.string(key::currentCookbookId);
    // A stored code is tested again on each load, since its catalogue may be gone. It is then read
    // as "system", while the store keeps the old text.
    settings.languageCode = languageSetting(store.string(key::languageCode).value_or(settings.languageCode));
    settings.allergens = store.stringList(key::allergens).value_or(QStringList());
    settings.textScaleFactor = clampedTextScaleFactor(store.real(key::textScaleFactor).value_or(settings.textScaleFactor));
    settings.weekStartDay = storedInteger(store, key::weekStartDay, settings.weekStartDay, weekStartDays);
    settings.householdServings = storedInteger(store, key::householdServings, settings.householdServings, householdServingsRange);
}

void readHomeScreen(const Preferences &store, AppSettings &settings)
{
    // The three parts are read before the hidden sections, whose default depends on them.
    settings.quickAccessShowHistory = store.boolean(key::quickAccessShowHistory).value_or(settings.quickAccessShowHistory);
    settings.quickAccessShowMealPlan = store.boolean(key::quickAccessShowMealPlan).value_or(settings.quickAccessShowMealPlan);
    settings.quickAccessShowPinned = store.boolean(key::quickAccessShowPinned).value_or(settings.quickAccessShowPinned);
    settings.quickAccessHistoryCount = storedInteger(store, key::quickAccessHistoryCount, settings.quickAccessHistoryCount, quickAccessHistoryCounts);
    settings.showSurpriseMe = store.boolean(key::showSurpriseMe).value_or(settings.showSurpriseMe);

    const std::optional<QStringList> hiddenNames = store.stringList(key::hiddenHomeSections);
    // A missing list is not the same as an empty one: an empty list is a choice already made, to
    // hide nothing, and is kept as such.
    if (!hiddenNames) {
        // Until the user has chosen, a jump-back-in section with all of its parts off is not shown.
        if (!settings.quickAccessShowMealPlan && !settings.quickAccessShowPinned && !settings.quickAccessShowHistory) {
            settings.hiddenHomeSections = { HomeSection::JumpBackIn };
        }
        return;
    }
    for (const QString &name : *hiddenNames) {
        const std::optional<HomeSection> section = memberNamed<HomeSection>(name);
        // Names that are no section are skipped, and a section stored twice is added once.
        if (section && !settings.hiddenHomeSections.contains(*section)) {
            settings.hiddenHomeSections.append(*section);
        }
    }
}

void readCustomColors(const Preferences &store, AppSettings &settings)
{
    settings.customBgColor = storedColor(store, key::customBg);
    settings.customPrimaryColor = storedColor(store, key::customPrimary);
    settings.customAccentColor = storedColor(store, key::customAccent);
    settings.customDarkLinked = store.boolean(key::customDarkLinked).value_or(settings.customDarkLinked);
    settings.customDarkBgColor = storedColor(store, key::customDarkBg);
    settings.customDarkPrimaryColor = storedColor(store, key::customDarkPrimary);
    settings.customDarkAccentColor = storedColor(store, key::customDarkAccent);
}

// Only reads. What must be written back is reported in the two flags and left to ensureLoaded(),
// so that writeSeveral() can use this function just to look at the store again.
StoredSettings readStoredSettings(const Preferences &store)
{
    StoredSettings stored;
    AppSettings &settings = stored.settings;
    readChoices(store, settings);
    readValues(store, settings);
    readHomeScreen(store, settings);
    readCustomColors(store, settings);

    // The new key wins even when it holds false. The old key counts only while the new one is
    // absent, so after ensureLoaded() has written the new one the old value has no more effect.
    if (const std::optional<bool> enabled = store.boolean(key::kitchenBuddyEnabled)) {
        settings.kitchenBuddyEnabled = *enabled;
    } else if (const std::optional<bool> old = store.boolean(key::nerdMode)) {
        settings.kitchenBuddyEnabled = *old;
        stored.kitchenBuddyFromOldKey = true;
    }

    // Without a stored list the default nutrients stay; a stored empty list leaves none enabled.
    if (const std::optional<QStringList> nutrients = store.stringList(key::enabledNutrients)) {
        QStringList &enabled = settings.enabledNutrients;
        enabled = withoutRepeats(*nutrients);
        // The renamed nutrient goes to the end unless it is there already: "carbs, fat" becomes
        // "fat, carbohydrates", and "carbs, carbohydrates" becomes "carbohydrates".
        if (enabled.removeAll(oldCarbohydratesKey) > 0) {
            if (!enabled.contains(carbohydratesKey)) {
                enabled.append(carbohydratesKey);
            }
            stored.carbohydratesRenamed = true;
        }
    }
    return stored;
}

} // namespace

SettingsNotifier::SettingsNotifier(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
    // The load waits for the event loop, so that objects connected in the meantime hear its
    // signals. Until then settings() returns the defaults, unless a call of ensureLoaded() comes
    // first. With this object as the context, the call is dropped if the object is destroyed
    // before.
    QMetaObject::invokeMethod(
        this, [this] { ensureLoaded(); }, Qt::QueuedConnection);
}

const AppSettings &SettingsNotifier::settings() const
{
    return m_settings;
}

void SettingsNotifier::ensureLoaded()
{
    if (m_loadStarted) {
        return;
    }
    // Set before the reading, so that the load is tried once even if it fails, and so that a slot
    // which calls a setter during the publishing below does not start it again.
    m_loadStarted = true;
    try {
        StoredSettings stored = readStoredSettings(m_preferences);
        if (stored.kitchenBuddyFromOldKey) {
            m_preferences.setBoolean(key::kitchenBuddyEnabled, stored.settings.kitchenBuddyEnabled);
        }
        if (stored.carbohydratesRenamed) {
            m_preferences.setStringList(key::enabledNutrients, stored.settings.enabledNutrients);
        }
        publish(std::move(stored.settings));
    } catch (const std::exception &failure) {
        // The defaults stay: the settings screens still work, and a setter's write may yet succeed.
        diag(u"Settings", u"Could not load the settings: "_s + QString::fromLocal8Bit(failure.what()));
    }
}

// Takes the complete next settings, never a single field, so a change of several fields goes out
// as one settingsChanged().
void SettingsNotifier::publish(AppSettings next)
{
    if (next == m_settings) {
        return;
    }
    // The new settings are in place before the first signal, so a slot that calls settings()
    // already sees them. The old ones are kept to find out which of the narrower signals are due.
    const AppSettings previous = std::exchange(m_settings, std::move(next));
    Q_EMIT settingsChanged();
    if (previous.themeMode != m_settings.themeMode) {
        Q_EMIT themeModeChanged();
    }
    if (previous.appTheme != m_settings.appTheme) {
        Q_EMIT appThemeChanged();
    }
    if (previous.textScaleFactor != m_settings.textScaleFactor) {
        Q_EMIT textScaleFactorChanged();
    }
}

template<typename Value>
void SettingsNotifier::publishField(Value AppSettings::*field, Value value)
{
    AppSettings next = m_settings;
    next.*field = std::move(value);
    publish(std::move(next));
}

// Loading comes first, or the published copy would carry defaults in the fields that were not
// loaded yet. The write comes before the publishing: if it throws, the settings in memory stay as
// they were and no signal goes out. storeFlag() keeps the same order.
template<typename Enum>
void SettingsNotifier::storeMember(const QString &key, Enum AppSettings::*field, Enum value)
{
    ensureLoaded();
    m_preferences.setString(key, memberName(value));
    publishField(field, value);
}

void SettingsNotifier::storeFlag(const QString &key, bool AppSettings::*field, bool value)
{
    ensureLoaded();
    m_preferences.setBoolean(key, value);
    publishField(field, value);
}

// Several writes cannot be undone together. If the second of three colours fails, the first is
// already stored; the store is then read again, what it holds is published, and the failure goes
// on to the caller, who thus never reaches its own publish().
void SettingsNotifier::writeSeveral(const std::function<void()> &writes)
{
    try {
        writes();
    } catch (...) {
        publish(readStoredSettings(m_preferences).settings);
        throw;
    }
}

void SettingsNotifier::setAppTheme(AppColorTheme theme)
{
    storeMember(key::appTheme, &AppSettings::appTheme, theme);
}

void SettingsNotifier::setThemeMode(ThemeMode mode)
{
    storeMember(key::themeMode, &AppSettings::themeMode, mode);
}

void SettingsNotifier::setMeasurementSystem(MeasurementSystem system)
{
    storeMember(key::measurementSystem, &AppSettings::measurementSystem, system);
}

void SettingsNotifier::setCurrentCookbook(const QString &cookbookId)
{
    ensureLoaded();
    m_preferences.setString(key::currentCookbookId, cookbookId);
    // The id is wrapped because publishField() deduces one type from both the field and the value,
    // and the field is an optional text.
    publishField(&AppSettings::currentCookbookId, std::optional(cookbookId));
}

void SettingsNotifier::setLanguage(const QString &languageCode)
{
    ensureLoaded();
    // The code is tested before it is written, so a language without a catalogue is stored as
    // "system" and not under its own code.
    const QString setting = languageSetting(languageCode);
    m_preferences.setString(key::languageCode, setting);
    publishField(&AppSettings::languageCode, setting);
}

void SettingsNotifier::setAllergens(const QStringList &allergenKeys)
{
    ensureLoaded();
    m_preferences.setStringList(key::allergens, allergenKeys);
    publishField(&AppSettings::allergens, allergenKeys);
}

void SettingsNotifier::setTextScaleFactor(double factor)
{
    ensureLoaded();
    const double scale = clampedTextScaleFactor(factor);
    m_preferences.setReal(key::textScaleFactor, scale);
    publishField(&AppSettings::textScaleFactor, scale);
}

void SettingsNotifier::setWeekStartDay(int day)
{
    ensureLoaded();
    const int first = clamped(day, weekStartDays);
    m_preferences.setInteger(key::weekStartDay, first);
    publishField(&AppSettings::weekStartDay, first);
}

void SettingsNotifier::setHouseholdServings(std::optional<int> servings)
{
    ensureLoaded();
    // None, 0 and negative numbers all end as 0, which is stored by removing the key; 150 ends as
    // 99.
    const int count = clamped(servings.value_or(0), householdServingsRange);
    if (count == 0) {
        m_preferences.remove(key::householdServings);
    } else {
        m_preferences.setInteger(key::householdServings, count);
    }
    publishField(&AppSettings::householdServings, count);
}

void SettingsNotifier::setIngredientLayout(IngredientLayout layout)
{
    storeMember(key::ingredientLayout, &AppSettings::ingredientLayout, layout);
}

void SettingsNotifier::setShowSurpriseMe(bool show)
{
    storeFlag(key::showSurpriseMe, &AppSettings::showSurpriseMe, show);
}

void SettingsNotifier::setQuickAccessShowHistory(bool show)
{
    storeFlag(key::quickAccessShowHistory, &AppSettings::quickAccessShowHistory, show);
}

void SettingsNotifier::setQuickAccessShowPinned(bool show)
{
    storeFlag(key::quickAccessShowPinned, &AppSettings::quickAccessShowPinned, show);
}

void SettingsNotifier::setQuickAccessShowMealPlan(bool show)
{
    storeFlag(key::quickAccessShowMealPlan, &AppSettings::quickAccessShowMealPlan, show);
}

void SettingsNotifier::setQuickAccessHistoryCount(int count)
{
    ensureLoaded();
    const int limited = clamped(count, quickAccessHistoryCounts);
    m_preferences.setInteger(key::quickAccessHistoryCount, limited);
    publishField(&AppSettings::quickAccessHistoryCount, limited);
}

void SettingsNotifier::setHomeSectionShown(HomeSection section, bool shown)
{
    ensureLoaded();
    // The list in memory keeps the order in which sections were hidden, while the stored names
    // follow the order of the home screen.
    QList<HomeSection> hidden = m_settings.hiddenHomeSections;
    if (shown) {
        hidden.removeAll(section);
    } else if (!hidden.contains(section)) {
        hidden.append(section);
    }
    publishField(&AppSettings::hiddenHomeSections, hidden);
    m_preferences.setStringList(key::hiddenHomeSections, sectionNames(hidden));

    // With all three parts off, the section just shown would have nothing to list, so all of them
    // are turned on. Each of the three setters writes its own key and publishes by itself.
    if (shown && section == HomeSection::JumpBackIn && !m_settings.quickAccessShowMealPlan && !m_settings.quickAccessShowPinned
        && !m_settings.quickAccessShowHistory) {
        setQuickAccessShowMealPlan(true);
        setQuickAccessShowPinned(true);
        setQuickAccessShowHistory(true);
    }
}

void SettingsNotifier::setEnabledNutrients(const QStringList &nutrientKeys)
{
    ensureLoaded();
    // The repeats go before both the write and the publishing, so the store and the memory hold
    // the same list in the order given.
    const QStringList nutrients = withoutRepeats(nutrientKeys);
    m_preferences.setStringList(key::enabledNutrients, nutrients);
    publishField(&AppSettings::enabledNutrients, nutrients);
}

void SettingsNotifier::toggleNutrient(const QString &nutrientKey)
{
    ensureLoaded();
    QStringList nutrients = m_settings.enabledNutrients;
    // The number removed tells whether the nutrient was enabled: 0 means it was not, so it is
    // added at the end. The write and the publishing are left to setEnabledNutrients().
    if (nutrients.removeAll(nutrientKey) == 0) {
        nutrients.append(nutrientKey);
    }
    setEnabledNutrients(nutrients);
}

void SettingsNotifier::setNutritionPalette(NutritionPalette palette)
{
    storeMember(key::nutritionPalette, &AppSettings::nutritionPalette, palette);
}

void SettingsNotifier::setNutritionChartStyle(NutritionChartStyle style)
{
    storeMember(key::nutritionChartStyle, &AppSettings::nutritionChartStyle, style);
}

void SettingsNotifier::setCustomColors(const SeedColors &colors)
{
    ensureLoaded();
    // The theme's name is written last, so a failure among the colours leaves the stored theme as
    // it was.
    writeSeveral([&] {
        storeColors(m_preferences, lightColorKeys, colors);
        m_preferences.setString(key::appTheme, memberName(AppColorTheme::Custom));
    });
    // The three colours and the theme go out in one publish, so no listener sees the custom theme
    // with only some of its new colours.
    AppSettings next = m_settings;
    next.customBgColor = colors.background;
    next.customPrimaryColor = colors.primary;
    next.customAccentColor = colors.accent;
    next.appTheme = AppColorTheme::Custom;
    publish(std::move(next));
}

void SettingsNotifier::setCustomDarkColors(const SeedColors &colors)
{
    ensureLoaded();
    // Only the dark colours are written: neither the chosen theme nor the link between the light
    // and dark colours changes here.
    writeSeveral([&] { storeColors(m_preferences, darkColorKeys, colors); });
    AppSettings next = m_settings;
    next.customDarkBgColor = colors.background;
    next.customDarkPrimaryColor = colors.primary;
    next.customDarkAccentColor = colors.accent;
    publish(std::move(next));
}

void SettingsNotifier::setCustomDarkLinked(bool linked)
{
    storeFlag(key::customDarkLinked, &AppSettings::customDarkLinked, linked);
}

void SettingsNotifier::resetToDefaults()
{
    ensureLoaded();
    writeSeveral([this] {
        // A new setting needs its key in resetKeys, and the array's length raised with it;
        // otherwise the reset shows the default until the next start reads the old value again.
        for (const QString &key : resetKeys) {
            m_preferences.remove(key);
        }
    });
    // Signals go out only for what differed from the defaults; settings that were all at their
    // defaults cause none.
    publish(AppSettings());
}

} // namespace bw

#include "moc_settingsnotifier.cpp"
