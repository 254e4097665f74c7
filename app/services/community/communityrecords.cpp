/*
 * Turns decoded JSON answers of the community catalogue into plain record values, and computes a
 * few values from them, such as tag lists, a size label and a newness test. The public fromJson
 * functions are mostly thin entries to the file-local read functions, which wrap the value in a
 * StrictObject and pull out one member at a time, carrying a path so that an error can name the
 * faulty member. Nested records are read by passing one read function to another's list call.
 * Nothing is shared between calls, and the current time comes in through the Clock argument.
 */
#include "app/services/community/communityrecords.h"

#include "app/platform/clock.h"
#include "app/services/community/communityreader.h"
#include "app/utils/json.h"

#include <QRegularExpression>
#include <QStringBuilder>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

using namespace reading;

// The kind taken when an answer names none. It has to match the default of the kind members in the
// header, or a record built directly would differ from one read from JSON.
const QString cookbookKind = u"cookbook"_s;
const QString recipeKind = u"recipe"_s;

CommunityPublisher readPublisher(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    return { .id = object.requiredText("id"), .name = object.text("name"), .avatarUrl = object.text("avatarUrl") };
}

// For records that can't exist without a publisher. A null here would otherwise reach
// readPublisher as a value that is no object, so it is reported first as a missing member.
CommunityPublisher requiredPublisher(const StrictObject &object)
{
    const Json &publisher = object.object("publisher");
    if (publisher.is_null()) {
        fail(object.path("publisher"), u"missing"_s);
    }
    return readPublisher(publisher, object.path("publisher"));
}

CommunityListItem readListItem(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // The members are read in the order the struct declares them, since a braced initializer runs
    // left to right. That order decides which fault is reported when an answer has several.
    CommunityListItem item { .id = object.requiredText("id"),
        .title = object.requiredText("title"),
        .imagePath = object.text("imagePath"),
        .recipeCount = object.whole("recipeCount").value_or(0),
        .downloadCount = object.whole("downloadCount").value_or(0),
        .tags = object.text("tags"),
        .kind = object.text("kind").value_or(cookbookKind),
        .publisher = requiredPublisher(object) };
    (void)object.text("description");
    (void)object.whole("imageCount");
    (void)object.fraction("totalImageBytes");
    (void)object.fraction("averageRating");
    (void)object.whole("ratingCount");
    (void)object.text("createdAt");
    // The reads whose results are thrown away still matter: a wrong kind in one of those members
    // fails the item. Dropping them would make the reader accept answers it now refuses.
    return item;
}

CommunityIngredient readIngredient(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // A missing sortOrder becomes 0, so several ingredients of one list can carry the same value.
    return { .sortOrder = object.whole("sortOrder").value_or(0),
        .amount = object.text("amount"),
        .unit = object.text("unit"),
        .name = object.text("name").value_or(QString()),
        .notes = object.text("notes") };
}

CommunityStep readStep(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // durationMinutes has no default, which keeps a step without a duration apart from one of 0
    // minutes.
    return { .sortOrder = object.whole("sortOrder").value_or(0),
        .instruction = object.text("instruction").value_or(QString()),
        .durationMinutes = object.whole("durationMinutes"),
        .imagePath = object.text("imagePath"),
        .notes = object.text("notes") };
}

CommunityRecipeLink readLink(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // The indexes aren't checked against any list here, as a link is read without sight of the
    // ingredients or the other recipes. A link that leaves out an index points at position 0, and
    // one without a scale uses 1.0.
    return { .ingredientIndex = object.whole("ingredientIndex").value_or(0),
        .linkedRecipeIndex = object.whole("linkedRecipeIndex").value_or(0),
        .scale = object.fraction("scale").value_or(1.0) };
}

CommunityRecipe readRecipe(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // Nearly everything is optional, so an empty object still gives a recipe, titled "Untitled"
    // and with empty lists. Wrong kinds fail all the same, also deep inside ingredients, steps and
    // links, and one bad step fails the whole recipe.
    return { .id = object.text("id"),
        .title = object.text("title").value_or(CommunityRecipe::untitled()),
        .description = object.text("description"),
        .servings = object.text("servings"),
        .prepTimeMinutes = object.whole("prepTimeMinutes"),
        .cookTimeMinutes = object.whole("cookTimeMinutes"),
        .sourceUrl = object.text("sourceUrl"),
        .imagePath = object.text("imagePath"),
        .categoryId = object.text("categoryId"),
        .courseId = object.text("courseId"),
        .rating = object.whole("rating"),
        .notes = object.text("notes"),
        .nutritionJson = object.text("nutritionJson"),
        .ingredients = object.list<CommunityIngredient>("ingredients", readIngredient),
        .steps = object.list<CommunityStep>("steps", readStep),
        .tags = object.texts("tags"),
        .recipeLinks = object.list<CommunityRecipeLink>("recipeLinks", readLink),
        .cookCount = object.numberToWhole("cookCount").value_or(0) };
}

CommunityRecipeCookbookInfo readCookbookInfo(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // Stays in place in two cases: the cookbook has no publisher at all, or it has one without a
    // name. Unlike requiredPublisher, neither is an error here.
    QString publisherName = u"Unknown"_s;
    if (const Json &publisher = object.object("publisher"); !publisher.is_null()) {
        const StrictObject publisherObject(publisher, object.path("publisher"));
        publisherName = publisherObject.text("name").value_or(publisherName);
        (void)publisherObject.text("id");
        (void)publisherObject.text("avatarUrl");
    }
    return { .id = object.text("id").value_or(QString()),
        .title = object.text("title").value_or(QString()),
        .publisherName = std::move(publisherName),
        .kind = object.text("kind").value_or(cookbookKind) };
}

CommunityRecipeFeedItem readFeedItem(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    // May be null, which the last initializer below replaces with an empty object.
    // readCookbookInfo then fills in its defaults: empty id and title, publisher "Unknown" and
    // kind "cookbook".
    const Json &cookbook = object.object("cookbook");
    // servings goes through anyAsText here, while readRecipe takes only a text. createdAt stays
    // empty without a date instead of falling back to a clock, so an undated recipe doesn't pass
    // for a new one.
    return { .id = object.text("id"),
        .title = object.text("title").value_or(CommunityRecipe::untitled()),
        .description = object.text("description"),
        .imagePath = object.text("imagePath"),
        .servings = object.anyAsText("servings"),
        .prepTimeMinutes = object.whole("prepTimeMinutes"),
        .cookTimeMinutes = object.whole("cookTimeMinutes"),
        .courseId = object.text("courseId"),
        .downloadCount = object.whole("downloadCount").value_or(0),
        .cookCount = object.numberToWhole("cookCount").value_or(0),
        .createdAt = object.date("createdAt"),
        .tags = object.texts("tags"),
        .ingredients = object.list<CommunityIngredient>("ingredients", readIngredient),
        .steps = object.list<CommunityStep>("steps", readStep),
        .cookbook = readCookbookInfo(cookbook.is_null() ? Json::object() : cookbook, object.path("cookbook")) };
}

CommunityTagItem readTagItem(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    QString tagName = object.requiredText("tagName");
    std::optional<QString> displayName = object.text("displayName");
    // tagName is copied, not moved, because the displayName initializer after it still needs it as
    // its fallback.
    CommunityTagItem item {
        .tagName = tagName, .displayName = displayName.value_or(tagName), .emoji = object.text("emoji"), .useCount = object.whole("useCount").value_or(0)
    };
    (void)object.flag("isCurated");
    return item;
}

// Serves both FollowedCreatorPub::fromJson and the check of a creator's latest publication. An
// object without an id there therefore fails the read of the whole creator.
FollowedCreatorPub readFollowedCreatorPub(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    return { .id = object.requiredText("id"),
        .title = object.text("title").value_or(QString()),
        .imagePath = object.text("imagePath"),
        .kind = object.text("kind"),
        .createdAt = object.text("createdAt") };
}

FollowedCreator readFollowedCreator(const Json &value, const QString &path)
{
    const StrictObject object(value, path);
    FollowedCreator creator { .id = object.requiredText("id"), .name = object.text("name").value_or(u"Unknown"_s), .avatarUrl = object.text("avatarUrl") };
    (void)object.text("followedAt");
    // Only an object is the latest publication; any other value there says nothing.
    if (const Json &latest = object.member("latestPublication"); latest.is_object()) {
        (void)readFollowedCreatorPub(latest, object.path("latestPublication"));
    }
    return creator;
}

MyPublication readMyPublication(const Json &value, const QString &path, const Clock &clock)
{
    const StrictObject object(value, path);
    // status and kind are kept as whatever text the answer gives; no list of known values is
    // applied.
    MyPublication publication { .id = object.requiredText("id"),
        .title = object.requiredText("title"),
        .description = object.text("description"),
        .imagePath = object.text("imagePath"),
        .recipeCount = object.whole("recipeCount").value_or(0),
        .downloadCount = object.whole("downloadCount").value_or(0),
        .imageCount = object.whole("imageCount").value_or(0),
        .averageRating = object.fraction("averageRating").value_or(0.0),
        .ratingCount = object.whole("ratingCount").value_or(0),
        .tags = object.text("tags"),
        .kind = object.text("kind").value_or(cookbookKind),
        .status = object.text("status").value_or(u"published"_s),
        .createdAt = object.date("createdAt").value_or(clock.nowLocal()),
        .updatedAt = object.date("updatedAt") };
    (void)object.flag("isRemoved");
    return publication;
}

// Shared by both feeds, whose result types have no common base, hence the separate output
// references. The list is read first, so its absence is reported before a fault in the page
// numbers. After an error the outputs may be partly filled, so callers must drop them.
template<typename Item, typename ReadItem>
void readFeedPage(const Json &value, const char *listKey, ReadItem readItem, QList<Item> &items, int &page, int &total, int &totalPages)
{
    const StrictObject object(value, QString());
    items = object.requiredList<Item>(listKey, readItem);
    page = object.whole("page").value_or(1);
    total = object.whole("total").value_or(0);
    totalPages = object.whole("totalPages").value_or(1);
}

} // namespace

namespace reading {

// This and the two functions below open the file-local readers to other code. The caller passes
// the path, so an error can name the item's place in a larger answer.
CommunityTagItem tagItemAt(const Json &value, const QString &path)
{
    return readTagItem(value, path);
}

FollowedCreator followedCreatorAt(const Json &value, const QString &path)
{
    return readFollowedCreator(value, path);
}

MyPublication myPublicationAt(const Json &value, const QString &path, const Clock &clock)
{
    return readMyPublication(value, path, clock);
}

} // namespace reading

std::optional<QString> communityTextForm(const Json &value)
{
    if (value.is_string()) {
        return toQString(value);
    }
    // True for signed and unsigned integers alike. dump writes the digits directly, so no integer
    // type has to be chosen that a large value might not fit.
    if (value.is_number_integer()) {
        return QString::fromStdString(value.dump());
    }
    if (value.is_number_float()) {
        // 'f' with the shortest precision is the shortest text that reads back as the same double,
        // written without an exponent; a whole real has no fraction digits then.
        return QString::number(value.get<double>(), 'f', QLocale::FloatingPointShortest);
    }
    // Reached by null, booleans, arrays and objects.
    return std::nullopt;
}

QDateTime readCommunityDate(const QString &text)
{
    // Works on a copy, which the steps below bring into one form: "2024-05-01 10:00:00.123456Z"
    // becomes "2024-05-01T10:00:00.123Z". Position 10 is the character right after a yyyy-MM-dd
    // date.
    QString normalised = text;
    // "2024-05-01 10:00" is the same moment as "2024-05-01T10:00".
    if (normalised.size() > 10 && normalised.at(10) == u' ') {
        normalised[10] = u'T';
    }
    // Digits of a second past the milliseconds are cut: the records keep milliseconds.
    static const QRegularExpression longFraction(uR"((\.\d{3})\d+)"_s);
    // Keeps the point and the first three digits. A fraction of exactly three digits doesn't
    // match, as the pattern needs at least one more, and so stays as it is.
    normalised.replace(longFraction, u"\\1"_s);
    QDateTime read = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (read.isValid()) {
        return read;
    }
    // The last try takes a date without a usable time. startOfDay gives the first moment of that
    // day in local time, which isn't 00:00 where a clock change skips midnight.
    const QDate day = QDate::fromString(normalised, Qt::ISODate);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

// The name given as the path starts the member path in an error, as in "publisher.id". Records
// that are a whole answer or a feed entry use an empty path instead, so their members stand alone.
CommunityPublisher CommunityPublisher::fromJson(const Json &object)
{
    return readPublisher(object, u"publisher"_s);
}

bool CommunityListItem::isSingleRecipe() const
{
    // An exact comparison: any other text, an unknown kind included, counts as not a single
    // recipe.
    return kind == recipeKind;
}

CommunityListItem CommunityListItem::fromJson(const Json &object)
{
    return readListItem(object, QString());
}

CommunityIngredient CommunityIngredient::fromJson(const Json &object)
{
    return readIngredient(object, u"ingredient"_s);
}

CommunityStep CommunityStep::fromJson(const Json &object)
{
    return readStep(object, u"step"_s);
}

CommunityRecipeLink CommunityRecipeLink::fromJson(const Json &object)
{
    return readLink(object, u"recipe link"_s);
}

CommunityRecipe CommunityRecipe::fromJson(const Json &object)
{
    return readRecipe(object, u"recipe"_s);
}

bool CommunityDetail::isSingleRecipe() const
{
    return kind == recipeKind;
}

namespace {

// A publication's tags travel as one comma-separated text.
QStringList tagNames(const std::optional<QString> &tags)
{
    QStringList names;
    if (!tags) {
        return names;
    }
    // " vegan, ,soup,vegan" gives "vegan", "soup", "vegan". An empty text splits into one empty
    // piece, which is dropped, so it ends as an empty list just like absent tags.
    for (const QString &piece : tags->split(u',')) {
        const QString name = piece.trimmed();
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

} // namespace

QStringList CommunityDetail::tagList() const
{
    return tagNames(tags);
}

QString CommunityDetail::downloadSizeLabel() const
{
    constexpr qint64 mebibyte = 1024 * 1024;
    // Also covers an answer without a size, which is read as 0, and a negative one.
    if (totalImageBytes <= 0) {
        return u"Text only"_s;
    }
    // Halves up, in integers: no rounding of the binary fraction gets in the way.
    if (totalImageBytes < mebibyte) {
        // 1535 bytes give "~1 KB" and 1536 give "~2 KB". At the edges, 1 byte gives "~0 KB" and
        // 1048575 bytes give "~1024 KB", since the unit is chosen before rounding.
        return u"~"_s % QString::number((totalImageBytes + 512) / 1024) % u" KB"_s;
    }
    // Counts tenths of a MiB, so that one division rounds and the next line only splits the
    // digits. 1310720 bytes (1.25 MiB) give 13107200 + 524288 = 13631488, divided by 1048576 is
    // 13, shown as "~1.3 MB".
    const qint64 tenths = (totalImageBytes * 10 + mebibyte / 2) / mebibyte;
    return u"~"_s % QString::number(tenths / 10) % u'.' % QString::number(tenths % 10) % u" MB"_s;
}

// Without a date in the answer, createdAt is the time of reading. As createdAt takes part in
// operator==, two reads of the same undated answer can compare unequal.
CommunityDetail CommunityDetail::fromJson(const Json &value, const Clock &clock)
{
    const StrictObject object(value, QString());
    CommunityDetail detail { .id = object.requiredText("id"),
        .title = object.requiredText("title"),
        .description = object.text("description"),
        .imagePath = object.text("imagePath"),
        .recipeCount = object.whole("recipeCount").value_or(0),
        .imageCount = object.whole("imageCount").value_or(0),
        .totalImageBytes = object.numberToWholeLong("totalImageBytes").value_or(0),
        .averageRating = object.fraction("averageRating").value_or(0.0),
        .ratingCount = object.whole("ratingCount").value_or(0),
        .tags = object.text("tags"),
        .kind = object.text("kind").value_or(cookbookKind),
        .createdAt = object.date("createdAt").value_or(clock.nowLocal()),
        .publisher = requiredPublisher(object),
        .recipes = object.list<CommunityRecipe>("recipes", readRecipe),
        .version = object.numberToWholeLong("version") };
    (void)object.whole("downloadCount");
    return detail;
}

bool CommunityRecipeCookbookInfo::isSingleRecipe() const
{
    return kind == recipeKind;
}

bool CommunityRecipeFeedItem::isNewThisWeek(const Clock &clock) const
{
    if (!createdAt) {
        return false;
    }
    // In microseconds, 604800000000. The product starts as a qint64 because it would overflow a
    // 32-bit int at the last factor.
    constexpr qint64 week = qint64(7) * 24 * 3600 * 1000 * 1000;
    // The creation time has only milliseconds and is scaled up to the clock's unit. An age of
    // exactly one week still counts as new.
    return clock.nowMicros() - createdAt->toMSecsSinceEpoch() * 1000 <= week;
}

CommunityRecipeFeedItem CommunityRecipeFeedItem::fromJson(const Json &object)
{
    return readFeedItem(object, QString());
}

CommunityFeedResult CommunityFeedResult::fromJson(const Json &object)
{
    CommunityFeedResult result;
    // The template wraps the answer itself, so the raw value is handed over without being checked
    // here.
    readFeedPage<CommunityListItem>(object, "publications", readListItem, result.publications, result.page, result.total, result.totalPages);
    return result;
}

CommunityRecipeFeedResult CommunityRecipeFeedResult::fromJson(const Json &object)
{
    CommunityRecipeFeedResult result;
    readFeedPage<CommunityRecipeFeedItem>(object, "recipes", readFeedItem, result.recipes, result.page, result.total, result.totalPages);
    return result;
}

CommunityTagItem CommunityTagItem::fromJson(const Json &object)
{
    return readTagItem(object, QString());
}

CreatorProfile CreatorProfile::fromJson(const Json &value)
{
    const StrictObject object(value, QString());
    const Json &user = object.object("user");
    const Json &stats = object.object("stats");
    // Both parts are required, and user is tested first, so it is the one named when both are
    // missing.
    if (user.is_null()) {
        fail(u"user"_s, u"missing"_s);
    }
    if (stats.is_null()) {
        fail(u"stats"_s, u"missing"_s);
    }
    const StrictObject userObject(user, u"user"_s);
    const StrictObject statsObject(stats, u"stats"_s);
    const QString memberSinceText = userObject.requiredText("memberSince");
    // Unlike createdAt elsewhere, this date has no fallback: an unreadable one fails the profile,
    // and the error quotes the text.
    const QDateTime memberSince = QDateTime::fromString(memberSinceText, Qt::ISODateWithMs);
    if (!memberSince.isValid()) {
        fail(u"user.memberSince"_s, u"not a date: "_s % memberSinceText);
    }
    // Every publication of a profile is the profile's user's, whatever its own entry says.
    const auto readPublication = [&user](const Json &item, const QString &path) {
        // Must come before the assignment by key below: on a null, the JSON library's operator[]
        // would quietly make an object of it, and on other kinds it would raise its own error
        // instead of a CommunityReadError.
        if (!item.is_object()) {
            wrongKind(path, u"object", item);
        }
        // The item is const, so the publisher is set on a copy. This also satisfies the publisher
        // that readListItem requires, and an entry's own publisher is replaced before anything
        // checks it.
        Json withUser = item;
        withUser["publisher"] = user;
        return readListItem(withUser, path);
    };
    // The user's members are read before the publications, so a fault in the user's id, name or
    // avatarUrl is reported under "user" and not under the first publication that received the
    // copy.
    CreatorProfile profile { .id = userObject.requiredText("id"),
        .name = userObject.text("name").value_or(u"Anonymous"_s),
        .avatarUrl = userObject.text("avatarUrl"),
        .memberSince = memberSince,
        .totalRecipes = statsObject.whole("totalRecipes").value_or(0),
        .totalDownloads = statsObject.whole("totalDownloads").value_or(0),
        .followerCount = statsObject.whole("followerCount").value_or(0),
        .followingCount = statsObject.whole("followingCount").value_or(0),
        .isFollowing = object.flag("isFollowing").value_or(false),
        .publications = object.list<CommunityListItem>("publications", readPublication) };
    (void)statsObject.whole("totalCookbooks");
    (void)statsObject.fraction("averageRating");
    return profile;
}

FollowedCreatorPub FollowedCreatorPub::fromJson(const Json &object)
{
    return readFollowedCreatorPub(object, QString());
}

FollowedCreator FollowedCreator::fromJson(const Json &object)
{
    return readFollowedCreator(object, QString());
}

bool MyPublication::isSingleRecipe() const
{
    // The status plays no part here: a removed or pending publication of kind "recipe" is still a
    // single recipe.
    return kind == recipeKind;
}

QStringList MyPublication::tagList() const
{
    return tagNames(tags);
}

MyPublication MyPublication::fromJson(const Json &object, const Clock &clock)
{
    // The clock is used only when the answer has no usable createdAt. A missing updatedAt stays
    // empty, so the two dates don't behave alike.
    return readMyPublication(object, QString(), clock);
}

} // namespace bw::community
