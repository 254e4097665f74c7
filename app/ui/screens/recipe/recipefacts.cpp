/*
 * Turns a recipe's raw values into what its info block displays: time and servings texts, a source
 * link or label, a tag colour and glyph, a star count and nutrient pills. The functions keep no
 * state between calls apart from one constant table of icon names. Missing or unusable input comes
 * back as an empty text, an empty optional or a fallback value, and callers in turn test for that:
 * metaFacts() drops a time that formatMinutes() left empty, and labelOf() falls back to plain text
 * when linkOf() finds no address.
 */
#include "app/ui/screens/recipe/recipefacts.h"

#include "app/ui/screens/recipe/servingsscaling.h"

#include <QtGlobal>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::recipefacts {

QString formatMinutes(std::optional<int> minutes)
{
    if (!minutes || *minutes <= 0) {
        return {};
    }
    if (*minutes < 60) {
        return QString::number(*minutes) + u" min"_s;
    }
    // From an hour up the minutes are split: 90 gives 1 and 30, so "1h 30m", while 120 leaves no
    // rest and gives "2h".
    const int hours = *minutes / 60;
    const int rest = *minutes % 60;
    if (rest == 0) {
        return QString::number(hours) + u'h';
    }
    return QString::number(hours) + u"h "_s + QString::number(rest) + u'm';
}

bool hasMetaInfo(std::optional<int> prepMinutes, std::optional<int> cookMinutes, const std::optional<QString> &servings)
{
    // Must agree with metaFacts(): a time of at least 1 is exactly one for which formatMinutes()
    // returns text, so this is true just when that list has an entry. Change the two together.
    return (prepMinutes && *prepMinutes >= 1) || (cookMinutes && *cookMinutes >= 1) || (servings && !servings->isEmpty());
}

QList<Fact> metaFacts(std::optional<int> prepMinutes, std::optional<int> cookMinutes, const std::optional<QString> &servings, double scale)
{
    QList<Fact> facts;
    if (QString prep = formatMinutes(prepMinutes); !prep.isEmpty()) {
        facts.append({ FactKind::Prep, std::move(prep) });
    }
    if (QString cook = formatMinutes(cookMinutes); !cook.isEmpty()) {
        facts.append({ FactKind::Cook, std::move(cook) });
    }
    if (servings && !servings->isEmpty()) {
        facts.append({ FactKind::Servings, scaling::scaleServingsLabel(*servings, scale) });
    }
    return facts;
}

std::optional<QUrl> linkOf(QStringView source)
{
    const QStringView trimmed = source.trimmed();
    // The scheme is tested on the text first because QUrl also accepts relative addresses and
    // other schemes, such as "mailto:".
    if (!trimmed.startsWith(u"http://"_s, Qt::CaseInsensitive) && !trimmed.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    QUrl url(trimmed.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

QString labelOf(QStringView source)
{
    if (const std::optional<QUrl> link = linkOf(source)) {
        QString host = link->host().toLower();
        // One prefix is removed at most, and from the host alone; path, port and query never reach
        // the label.
        if (host.startsWith(u"www."_s)) {
            host.remove(0, 4);
        }
        return host;
    }
    return source.trimmed().toString();
}

std::optional<QColor> parseTagColor(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    QString digits = *text;
    digits.remove(u'#');
    // Without the added alpha, "FF8800" would be read as 00FF8800, which is fully transparent;
    // with it the value is FFFF8800.
    if (digits.size() == 6) {
        digits.prepend(u"FF"_s);
    }
    // QString::toUInt would take a sign, a "0x" prefix and surrounding blanks; a colour text is only
    // the digits.
    if (digits.isEmpty() || digits.size() > 8) {
        return std::nullopt;
    }
    // Eight digits of four bits each fill these 32 bits exactly, so the length limit above keeps
    // the shifts from losing leading digits.
    quint32 argb = 0;
    for (const QChar c : std::as_const(digits)) {
        // QChar::isDigit() also accepts decimal digits of other scripts, hence the bound of 128
        // before '0' is subtracted.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
            : (c.unicode() >= u'a' && c.unicode() <= u'f') ? c.unicode() - u'a' + 10
            : (c.unicode() >= u'A' && c.unicode() <= u'F') ? c.unicode() - u'A' + 10
                                                           : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up by four bits: "1A" goes from 1 to 1 * 16 + 10 = 26.
        argb = (argb << 4) | static_cast<quint32>(digit);
    }
    // fromRgba() keeps the alpha bits, whereas QColor's constructor from a QRgb ignores them.
    return QColor::fromRgba(argb);
}

const QList<QStringView> &tagIconNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the views point at string literals, which live as long.
    static const QList<QStringView> names {
        u"restaurant",
        u"timer",
        u"local_fire_department",
        u"eco",
        u"favorite",
        u"star",
        u"cake",
        u"icecream",
        u"local_pizza",
        u"ramen_dining",
        u"coffee",
        u"local_bar",
        u"dinner_dining",
        u"lunch_dining",
        u"breakfast_dining",
        u"brunch_dining",
        u"set_meal",
        u"soup_kitchen",
        u"bakery_dining",
        u"egg",
        u"grass",
        u"spa",
        u"bolt",
        u"flash_on",
        u"slow_motion_video",
        u"schedule",
        u"kitchen",
        u"microwave",
        u"outdoor_grill",
        u"blender",
        u"grain",
        u"cruelty_free",
        u"no_meals",
        u"people",
        u"family_restroom",
        u"child_friendly",
        u"celebration",
        u"weekend",
        u"date_range",
        u"wb_sunny",
        u"nightlight",
        u"public",
        u"flag",
        u"rice_bowl",
        u"tapas",
        u"kebab_dining",
    };
    return names;
}

// The match is exact and case-sensitive: "cake" is returned as it is, "Cake" becomes "label".
QString tagIconGlyph(QStringView iconText)
{
    // The glyphs carry the names of the table, so a known name is its own glyph.
    if (tagIconNames().contains(iconText)) {
        return iconText.toString();
    }
    return u"label"_s;
}

int filledStars(std::optional<int> rating)
{
    // A rating of 7 fills 5 stars, while -1 and no rating both fill none.
    return rating ? qBound(0, *rating, 5) : 0;
}

bool showsNutritionBanner(const NutritionData &values)
{
    // Presence decides, not size, so a nutrient present with the value 0 counts. The last four
    // have no pill: with fiber alone this is true although nutritionBannerPills() returns an empty
    // list.
    for (const auto nutrient : { NutritionData::Calories,
             NutritionData::Protein,
             NutritionData::Carbohydrates,
             NutritionData::Fat,
             NutritionData::Fiber,
             NutritionData::Sugar,
             NutritionData::Sodium,
             NutritionData::Cholesterol }) {
        if (values.value(nutrient)) {
            return true;
        }
    }
    return false;
}

// Rounding goes through an integer because QString::number() on a double switches to exponent
// notation for large values; 412.5 becomes "413".
QList<NutrientPill> nutritionBannerPills(const NutritionData &values)
{
    // std::round takes halves away from zero, as the strip wants; the text is the whole number.
    const auto whole = [](double value) { return QString::number(static_cast<qint64>(std::round(value))); };
    QList<NutrientPill> pills;
    if (const std::optional<double> calories = values.value(NutritionData::Calories)) {
        pills.append({ NutrientPillKind::Calories, whole(*calories) });
    }
    // The array's order is the order of the pills after calories.
    const std::array grams {
        std::pair { NutrientPillKind::Protein, NutritionData::Protein },
        std::pair { NutrientPillKind::Carbs, NutritionData::Carbohydrates },
        std::pair { NutrientPillKind::Fat, NutritionData::Fat },
    };
    for (const auto &[kind, nutrient] : grams) {
        if (const std::optional<double> value = values.value(nutrient)) {
            pills.append({ kind, whole(*value) + u'g' });
        }
    }
    return pills;
}

} // namespace bw::recipefacts
