/*
 * Fills the QML colour values from the theme's own structs, with one assignment generated for each
 * name in the field-list macros.
 */
#include "app/root/themecolors.h"

#include "app/theme/qtcolor.h"

namespace bw {

ThemeScheme themeSchemeOf(const ColorScheme &scheme)
{
    ThemeScheme result;
#define BW_COPY_FIELD(name) result.name = toQColor(scheme.name);
    BW_COLOR_SCHEME_FIELDS(BW_COPY_FIELD)
#undef BW_COPY_FIELD
    return result;
}

ThemeComponents themeComponentsOf(const ComponentTones &tones)
{
    ThemeComponents result;
// toQColor yields a colour, so the int cardElevation stays out of this list and has its own line.
#define BW_COPY_FIELD(name) result.name = toQColor(tones.name);
    BW_COMPONENT_TONE_FIELDS(BW_COPY_FIELD)
#undef BW_COPY_FIELD
    result.cardElevation = tones.cardElevation;
    return result;
}

} // namespace bw

#include "moc_themecolors.cpp"
