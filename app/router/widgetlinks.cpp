/*
 * Builds the application's links and turns incoming ones back into in-app routes. The builders
 * start from appLink and add a path or query only for a recipe; routeFor reads scheme, host and
 * path segments and accepts just the three shapes the builders produce. Servings outside 1 to 99
 * are dropped in both directions, while the recipe itself still opens.
 */
#include "app/router/widgetlinks.h"

#include "app/router/routepaths.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"
#include "app/utils/uricomponent.h"

#include <QStringList>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw::widgetlinks {

namespace {

constexpr QStringView scheme = u"brindlewick";

QUrl appLink(const QString &host)
{
    QUrl link;
    link.setScheme(scheme.toString());
    link.setHost(host);
    return link;
}

// The decoded path segments, empty ones left out; a "%2F" inside a segment stays inside it.
QStringList segmentsOf(const QUrl &link)
{
    QStringList segments;
    // Split while still encoded, then decode: "a%2Fb" becomes the one segment "a/b", which
    // isValidRecipeId then refuses.
    const QString path = link.path(QUrl::FullyEncoded);
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    }
    return segments;
}

std::optional<int> plannedServings(const QUrl &link)
{
    const QString text = QUrlQuery(link).queryItemValue(u"servings"_s, QUrl::FullyDecoded);
    const std::optional<qint64> servings = numbertext::parseInteger(text);
    // The range is checked on the 64-bit value, so the narrowing to int below cannot overflow.
    if (!servings || *servings < 1 || *servings > 99) {
        return std::nullopt;
    }
    return int(*servings);
}

} // namespace

QUrl recipe(const QString &recipeId, std::optional<int> plannedServings)
{
    QUrl link = appLink(u"recipe"_s);
    // The id is already percent-encoded; the default mode of setPath would encode the "%" again
    // and turn "a%20b" into "a%2520b".
    link.setPath(u'/' + encodeUriComponent(recipeId), QUrl::TolerantMode);
    if (plannedServings && *plannedServings >= 1 && *plannedServings <= 99) {
        link.setQuery(u"servings="_s + QString::number(*plannedServings));
    }
    return link;
}

QUrl shopping()
{
    return appLink(u"shopping"_s);
}

QUrl planner()
{
    return appLink(u"planner"_s);
}

bool isValidRecipeId(const QString &text)
{
    static const EcmaRegExp pattern(uR"(^[^\s/\\?#\x00-\x1F]{1,200}$)"_s);
    return pattern.test(text);
}

std::optional<QString> routeFor(const QUrl &link)
{
    if (link.scheme().toLower() != scheme) {
        return std::nullopt;
    }
    const QStringList segments = segmentsOf(link);
    const QString host = link.host().toLower();
    // Exactly one segment is required: "recipe/a/b" and a bare "recipe" open nothing.
    if (host == u"recipe"_s && segments.size() == 1 && isValidRecipeId(segments.constFirst())) {
        return routepaths::recipe(segments.constFirst(), plannedServings(link));
    }
    if (host == u"shopping"_s && segments.isEmpty()) {
        return u"/shopping"_s;
    }
    if (host == u"planner"_s && segments.isEmpty()) {
        return u"/planner"_s;
    }
    return std::nullopt;
}

bool isTabRoute(const QString &route)
{
    // Whole strings are compared, so these must stay the same texts that routeFor returns.
    return route == u"/shopping"_s || route == u"/planner"_s;
}

} // namespace bw::widgetlinks
