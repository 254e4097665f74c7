#pragma once

#include "app/providers/appsettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw {

class Preferences;

// Holds the settings record and is the only writer of its keys in the preferences store. It starts with
// the defaults and publishes the stored settings once the event loop runs, or earlier, when a setter is
// called before then, so that the setter's change lands on the stored settings rather than being
// overwritten by them.
//
// Every setter writes its keys first and then publishes the settings with the change. A write that
// throws passes through the setter; when a setter writing several keys fails part-way, it first
// publishes the settings as the store then holds them. Numbers are clamped to their ranges, here and
// when loaded: the text scale to 0.8 to 1.3, the week start to 1 to 7, the household servings to 0 to
// 99 and the quick-access history count to 0 to 50. A language code outside the twelve catalogue
// languages counts as "system".
class SettingsNotifier final : public QObject
{
    Q_OBJECT

public:
    // The store must outlive the notifier.
    explicit SettingsNotifier(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] const AppSettings &settings() const;

    void setAppTheme(AppColorTheme theme);
    void setThemeMode(ThemeMode mode);
    void setMeasurementSystem(MeasurementSystem system);
    void setCurrentCookbook(const QString &cookbookId);
    // "system" or a language code.
    void setLanguage(const QString &languageCode);
    // The allergens' stored keys, kept in the given order.
    void setAllergens(const QStringList &allergenKeys);
    void setTextScaleFactor(double factor);
    void setWeekStartDay(int day);
    // None, like 0, means not set and removes the key.
    void setHouseholdServings(std::optional<int> servings);
    void setIngredientLayout(IngredientLayout layout);
    void setShowSurpriseMe(bool show);
    void setQuickAccessShowHistory(bool show);
    void setQuickAccessShowPinned(bool show);
    void setQuickAccessShowMealPlan(bool show);
    void setQuickAccessHistoryCount(int count);
    // Publishes at once, then stores the hidden sections in the home screen's order. Showing the
    // jump-back-in section while all three of its parts are off turns them all on, so it is never empty
    // by configuration.
    void setHomeSectionShown(HomeSection section, bool shown);
    // Repeated keys are kept once, where they first appear.
    void setEnabledNutrients(const QStringList &nutrientKeys);
    // Removes the nutrient when enabled, else appends it.
    void toggleNutrient(const QString &nutrientKey);
    void setNutritionPalette(NutritionPalette palette);
    void setNutritionChartStyle(NutritionChartStyle style);
    // Also chooses the custom colour theme.
    void setCustomColors(const SeedColors &colors);
    // Leaves the colour theme as it is.
    void setCustomDarkColors(const SeedColors &colors);
    void setCustomDarkLinked(bool linked);
    // Removes every settings key, including four that other parts of the application or an older
    // version used ("nerd_mode", "recipe_edit_layout", "defaultNutritionView" and
    // "showExpandedNutrition"), and publishes the defaults.
    void resetToDefaults();

Q_SIGNALS:
    // Emitted once for each change of the settings, after it is in place.
    void settingsChanged();
    // Emitted with settingsChanged() when the theme mode is among the changes.
    void themeModeChanged();
    // Emitted with settingsChanged() when the colour theme is among the changes.
    void appThemeChanged();
    // Emitted with settingsChanged() when the text scale is among the changes.
    void textScaleFactorChanged();

private:
    void ensureLoaded();
    void publish(AppSettings next);
    template<typename Value>
    void publishField(Value AppSettings::*field, Value value);
    template<typename Enum>
    void storeMember(const QString &key, Enum AppSettings::*field, Enum value);
    void storeFlag(const QString &key, bool AppSettings::*field, bool value);
    // Runs writes of several keys; when one throws, publishes what the store holds before passing the
    // failure on.
    void writeSeveral(const std::function<void()> &writes);

    Preferences &m_preferences;
    AppSettings m_settings;
    bool m_loadStarted = false;
};

} // namespace bw
