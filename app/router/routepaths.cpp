/*
 * Builds locations for Router in the shapes that the patterns of the standard route table expect.
 * Values go through encodeUriComponent while the literal parts stay as they are, so a "/" inside
 * an id cannot add a segment. An id has to be non-empty: "/recipe/" loses its trailing slash when
 * parsed and then fits no standard route.
 */
#include "app/router/routepaths.h"

#include "app/utils/uricomponent.h"

using namespace Qt::StringLiterals;

namespace bw::routepaths {

QString recipe(const QString &id, std::optional<int> servings)
{
    QString path = u"/recipe/"_s + encodeUriComponent(id);
    // A given number is written whatever its value, 0 included; the recipe route turns anything
    // below 1 into null.
    if (servings) {
        path += u"?servings="_s + QString::number(*servings);
    }
    return path;
}

QString recipeEdit(const QString &id)
{
    // The unencoded "/edit" ending is what isImmersiveLocation looks for.
    return u"/recipe/"_s + encodeUriComponent(id) + u"/edit"_s;
}

QString recipeEnhance(const QString &id)
{
    return u"/recipe/"_s + encodeUriComponent(id) + u"/enhance"_s;
}

QString newRecipe(const QString &cookbookId)
{
    return u"/cookbook/"_s + encodeUriComponent(cookbookId) + u"/new-recipe"_s;
}

QString cookbookEdit(const QString &cookbookId)
{
    return u"/cookbook/"_s + encodeUriComponent(cookbookId) + u"/edit"_s;
}

QString communityDetail(const QString &publicationId)
{
    return u"/community/"_s + encodeUriComponent(publicationId);
}

QString communityRecipe(const QString &publicationId, const QString &recipe)
{
    return communityDetail(publicationId) + u"/recipe/"_s + encodeUriComponent(recipe);
}

QString creatorProfile(const QString &userId)
{
    return u"/community/creator/"_s + encodeUriComponent(userId);
}

QString communityPublish(const CommunityPublishQuery &query)
{
    QString location = u"/community/publish"_s;
    // Starts as "?" and turns into "&" after the first value written, so recipe "r1" and cookbook
    // "c1" alone give "/community/publish?recipe=r1&cookbook=c1".
    QChar separator = u'?';
    const auto add = [&](QStringView key, const std::optional<QString> &value) {
        if (!value) {
            return;
        }
        location += separator + key + u'=' + encodeUriComponent(*value);
        separator = u'&';
    };
    add(u"republish", query.republish);
    add(u"recipe", query.recipe);
    add(u"cookbook", query.cookbook);
    return location;
}

QString publishRecipe(const QString &recipeId)
{
    return u"/publish-recipe?recipe="_s + encodeUriComponent(recipeId);
}

QString shareViewer(const QString &code)
{
    return u"/s/"_s + encodeUriComponent(code);
}

QString familyJoin(const QString &code)
{
    return u"/family/join/"_s + encodeUriComponent(code);
}

QString cookbookAddBook(const QString &isbn)
{
    return u"/cookbooks/add-book?isbn="_s + encodeUriComponent(isbn);
}

QString barcodeScanner()
{
    return u"/scan-barcode"_s;
}

} // namespace bw::routepaths
