#pragma once

#include "app/theme/appcolors.h"
#include "app/theme/argb.h"

#include <QList>
#include <QString>

#include <optional>

// The colour of a planned meal's card, kept in the meal plan as a key: absent, empty or "auto" for the
// caller's fallback (the planner passes the meal type's block colour), "rot:<degrees>" for the theme
// accent with its hue turned, or "custom:<AARRGGBB>".
namespace bw {

// One card colour preset.
struct MealSwatch
{
    QString key;
    // None for the automatic swatch.
    std::optional<Argb> color;
    bool isAuto = false;

    friend bool operator==(const MealSwatch &, const MealSwatch &) = default;
};

// The automatic swatch ("auto"), then the accent turned by 0, 40, 150, 210 and 280 degrees.
[[nodiscard]] QList<MealSwatch> mealColorPresets(const AppColors &colors);

// "custom:" and the colour's ARGB value as eight upper-case hexadecimal digits.
[[nodiscard]] QString customColorKey(Argb color);

// The card colour of the key; anything unreadable (compared case-sensitively: "AUTO", "Rot:40",
// "#FF0000") gives the fallback.
[[nodiscard]] Argb resolveMealCardColor(const std::optional<QString> &key, const AppColors &colors, Argb fallback);

// The colour with its HSL hue turned by whole degrees, saturation, lightness and alpha kept; each
// channel rounded with halves away from zero.
[[nodiscard]] Argb rotatedHue(Argb color, qint64 degrees);

} // namespace bw
