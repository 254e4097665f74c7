/*
 * Offers the ready-made tags and changes the list of chosen ones, which belongs to the caller and
 * is edited in place. Presets and typed tags share one stored form, and lookups, removals and the
 * check for duplicates compare that form exactly. Typed text therefore has to go through
 * normalizeCustomTag before it is compared or appended, as addCustomCommunityTag does.
 */
#include "app/ui/widgets/community/communitytags.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw::community {

const QList<CommunityTagData> &communityTagPresets()
{
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // callers that loop over it.
    static const QList<CommunityTagData> presets {
        { u"vegan"_s, u"Vegan"_s, u"\U0001F331"_s },
        { u"vegetarian"_s, u"Vegetarian"_s, u"\U0001F96C"_s },
        { u"gluten-free"_s, u"Gluten Free"_s, u"\U0001F33E"_s },
        { u"dairy-free"_s, u"Dairy Free"_s, u"\U0001F95B"_s },
        { u"desserts"_s, u"Desserts"_s, u"\U0001F370"_s },
        { u"sauces"_s, u"Sauces"_s, u"\U0001FAD9"_s },
        { u"quick-meals"_s, u"Quick Meals"_s, u"\u26A1"_s },
        { u"healthy"_s, u"Healthy"_s, u"\U0001F49A"_s },
        { u"comfort-food"_s, u"Comfort Food"_s, u"\U0001F372"_s },
        { u"international"_s, u"International"_s, u"\U0001F30D"_s },
        { u"baking"_s, u"Baking"_s, u"\U0001F35E"_s },
        { u"grilling"_s, u"Grilling"_s, u"\U0001F525"_s },
        { u"meal-prep"_s, u"Meal Prep"_s, u"\U0001F4E6"_s },
        { u"budget"_s, u"Budget Friendly"_s, u"\U0001F4B0"_s },
        { u"keto"_s, u"Keto"_s, u"\U0001F951"_s },
        { u"breakfast"_s, u"Breakfast"_s, u"\U0001F95E"_s },
        { u"soups"_s, u"Soups"_s, u"\U0001F35C"_s },
        { u"salads"_s, u"Salads"_s, u"\U0001F957"_s },
        { u"snacks"_s, u"Snacks"_s, u"\U0001F37F"_s },
        { u"drinks"_s, u"Drinks"_s, u"\U0001F964"_s },
    };
    return presets;
}

std::optional<CommunityTagData> communityTagPreset(const QString &tag)
{
    for (const CommunityTagData &preset : communityTagPresets()) {
        // Case matters: "vegan" finds its preset, "Vegan" does not.
        if (preset.tag == tag) {
            return preset;
        }
    }
    return std::nullopt;
}

QString communityTagLabel(const QString &tag)
{
    if (const std::optional<CommunityTagData> preset = communityTagPreset(tag)) {
        return preset->emoji + u' ' + preset->displayName;
    }
    return tag;
}

QString normalizeCustomTag(const QString &text)
{
    // Over code points, so that a letter outside the Basic Multilingual Plane is one character and its
    // surrogate pair is never cut into separators.
    static const QRegularExpression separators(u"[^\\p{L}\\p{M}\\p{N}]+"_s, QRegularExpression::UseUnicodePropertiesOption);
    // " Gluten Free! " becomes "gluten free!", then "gluten-free-" and at last "gluten-free", the
    // same form as the preset.
    QString normal = text.trimmed().toLower();
    normal.replace(separators, u"-"_s);
    qsizetype start = 0;
    qsizetype end = normal.size();
    // Both loops keep start at or below end: "!!!" has become a lone "-", the first loop moves
    // start to 1, and the result is empty.
    while (start < end && normal.at(start) == u'-') {
        ++start;
    }
    while (end > start && normal.at(end - 1) == u'-') {
        --end;
    }
    return normal.mid(start, end - start);
}

bool toggleCommunityTag(QStringList &chosen, const QString &tag)
{
    // Removal comes before the limit check, so a chosen tag can still be unchosen when five are
    // chosen.
    if (chosen.removeOne(tag)) {
        return true;
    }
    if (chosen.size() >= communityTagLimit) {
        return false;
    }
    chosen.append(tag);
    return true;
}

CustomTagOutcome addCustomCommunityTag(QStringList &chosen, const QString &typed)
{
    if (chosen.size() >= communityTagLimit) {
        return CustomTagOutcome::Refused;
    }
    const QString tag = normalizeCustomTag(typed);
    // Compared after normalizing, so typing "Gluten Free" is refused while "gluten-free" is
    // chosen.
    if (tag.isEmpty() || chosen.contains(tag)) {
        return CustomTagOutcome::Refused;
    }
    chosen.append(tag);
    return CustomTagOutcome::Added;
}

} // namespace bw::community
