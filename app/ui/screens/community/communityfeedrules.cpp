#include "app/ui/screens/community/communityfeedrules.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::communityfeed {

const QStringList &sortKeys()
{
    static const QStringList keys { u"recent"_s, u"popular"_s, u"downloads"_s, u"top_rated"_s };
    return keys;
}

QString sortSent(const QString &key, bool cookbooks)
{
    if (!cookbooks && key == u"top_rated"_s) {
        return u"popular"_s;
    }
    return key;
}

SwipeChoice swipeChoice(std::optional<double> velocity)
{
    const double speed = velocity.value_or(0.0);
    if (!std::isfinite(speed) || std::abs(speed) < swipeVelocity) {
        return SwipeChoice::None;
    }
    return speed > 0 ? SwipeChoice::Recipes : SwipeChoice::Cookbooks;
}

bool publishButtonShown(bool shown, double lastOffset, double offset, double windowWidth)
{
    if (windowWidth >= navRailWidth) {
        return shown;
    }
    const bool down = offset > lastOffset && offset > 50.0;
    if (down && shown) {
        return false;
    }
    if (offset < lastOffset && !shown) {
        return true;
    }
    return shown;
}

bool pagesAt(double position, double maxExtent, bool loading, bool hasMore, bool loadMoreFailed)
{
    return position >= maxExtent - 200.0 && !loading && hasMore && !loadMoreFailed;
}

int feedColumns(double width)
{
    if (width >= expandedWidth) {
        return 4;
    }
    return width >= navRailWidth ? 3 : 2;
}

TapStep tapTitle(const TapSeries &series, qint64 nowMicros)
{
    if (!series.firstMicros || nowMicros - *series.firstMicros > tapWindowMicros) {
        return { TapSeries { 1, nowMicros }, false };
    }
    const int count = series.count + 1;
    if (count >= tapsToOpen) {
        return { TapSeries {}, true };
    }
    return { TapSeries { count, series.firstMicros }, false };
}

const QList<PresetTag> &presetTags()
{
    static const QList<PresetTag> tags {
        { u"vegan"_s, u"Vegan"_s, u"🌱"_s },
        { u"vegetarian"_s, u"Vegetarian"_s, u"🥬"_s },
        { u"gluten-free"_s, u"Gluten Free"_s, u"🌾"_s },
        { u"dairy-free"_s, u"Dairy Free"_s, u"🥛"_s },
        { u"desserts"_s, u"Desserts"_s, u"🍰"_s },
        { u"sauces"_s, u"Sauces"_s, u"🫙"_s },
        { u"quick-meals"_s, u"Quick Meals"_s, u"⚡"_s },
        { u"healthy"_s, u"Healthy"_s, u"💚"_s },
        { u"comfort-food"_s, u"Comfort Food"_s, u"🍲"_s },
        { u"international"_s, u"International"_s, u"🌍"_s },
        { u"baking"_s, u"Baking"_s, u"🍞"_s },
        { u"grilling"_s, u"Grilling"_s, u"🔥"_s },
        { u"meal-prep"_s, u"Meal Prep"_s, u"📦"_s },
        { u"budget"_s, u"Budget Friendly"_s, u"💰"_s },
        { u"keto"_s, u"Keto"_s, u"🥑"_s },
        { u"breakfast"_s, u"Breakfast"_s, u"🥞"_s },
        { u"soups"_s, u"Soups"_s, u"🍜"_s },
        { u"salads"_s, u"Salads"_s, u"🥗"_s },
        { u"snacks"_s, u"Snacks"_s, u"🍿"_s },
        { u"drinks"_s, u"Drinks"_s, u"🥤"_s },
    };
    return tags;
}

const PresetTag *presetTag(const QString &name)
{
    for (const PresetTag &tag : presetTags()) {
        if (tag.name == name) {
            return &tag;
        }
    }
    return nullptr;
}

QString activeChipLabel(const QString &tag)
{
    const PresetTag *preset = presetTag(tag);
    return preset ? QString(preset->emoji + u' ' + preset->displayName) : tag;
}

QString pendingChipLabel(const QString &tag)
{
    const PresetTag *preset = presetTag(tag);
    return preset ? QString(preset->emoji + u' ' + preset->displayName) : QString(u'#' + tag);
}

} // namespace bw::communityfeed
