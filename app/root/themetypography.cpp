#include "app/root/themetypography.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

struct Style
{
    QFont ThemeTypography::*member;
    double pixelSize;
    int weight;
    double letterSpacing;
    bool serif;
};

} // namespace

QStringList ThemeTypography::cjkFallbacks(QStringView language, bool serif)
{
    // One Han character is drawn differently in each of the three, so the reader's own cut comes first.
    QStringList cuts = { u"JP"_s, u"KR"_s, u"SC"_s };
    if (language == u"ko") {
        cuts = { u"KR"_s, u"JP"_s, u"SC"_s };
    } else if (language == u"zh") {
        cuts = { u"SC"_s, u"JP"_s, u"KR"_s };
    }
    const QString stem = serif ? u"Noto Serif CJK "_s : u"Noto Sans CJK "_s;
    QStringList families;
    for (const QString &cut : cuts) {
        families.append(stem + cut);
    }
    return families;
}

ThemeTypography ThemeTypography::at(double textScale, const QString &headlineFamily, QStringView language)
{
    // Neither the serif nor the desktop's sans holds CJK characters; naming the fallback keeps them in a
    // face of the style's kind rather than whatever the font configuration finds first.
    const QStringList serifFamilies = QStringList { headlineFamily } + cjkFallbacks(language, true);
    const QStringList sansFamilies = QStringList { QFont().family() } + cjkFallbacks(language, false);
    // The toolkit's type scale; its text theme sets only the large styles in the serif.
    static constexpr Style styles[] = {
        { &ThemeTypography::displayLarge, 57, 400, -0.25, true },
        { &ThemeTypography::displayMedium, 45, 400, 0, true },
        { &ThemeTypography::displaySmall, 36, 400, 0, true },
        { &ThemeTypography::headlineLarge, 32, 400, 0, true },
        { &ThemeTypography::headlineMedium, 28, 400, 0, true },
        { &ThemeTypography::headlineSmall, 24, 400, 0, true },
        { &ThemeTypography::titleLarge, 22, 400, 0, true },
        { &ThemeTypography::titleMedium, 16, 500, 0.15, false },
        { &ThemeTypography::titleSmall, 14, 500, 0.1, false },
        { &ThemeTypography::bodyLarge, 16, 400, 0.5, false },
        { &ThemeTypography::bodyMedium, 14, 400, 0.25, false },
        { &ThemeTypography::bodySmall, 12, 400, 0.4, false },
        { &ThemeTypography::labelLarge, 14, 500, 0.1, false },
        { &ThemeTypography::labelMedium, 12, 500, 0.5, false },
        { &ThemeTypography::labelSmall, 11, 500, 0.5, false },
        { &ThemeTypography::appBarTitle, 24, 600, -0.3, true },
    };
    ThemeTypography typography;
    for (const Style &style : styles) {
        QFont font;
        font.setFamilies(style.serif ? serifFamilies : sansFamilies);
        font.setPixelSize(std::max(1, int(std::lround(style.pixelSize * textScale))));
        font.setWeight(QFont::Weight(style.weight));
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
        typography.*style.member = font;
    }
    return typography;
}

} // namespace bw

#include "moc_themetypography.cpp"
