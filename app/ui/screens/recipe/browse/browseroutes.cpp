/*
 * Builds the in-app routes of the browse tiles, passing ids and names through one encoder, and the
 * count text of a card.
 */
#include "app/ui/screens/recipe/browse/browseroutes.h"

#include "app/l10n/applocalizations.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// As encodeURIComponent: letters, digits and -_.!~*'() stay as they are.
QString uriComponent(const QString &text)
{
    // Qt already leaves letters, digits and "-._~" alone, so only the rest is listed. The result
    // is pure ASCII, which makes the Latin-1 conversion lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

// The word serves as a parameter name in one route and as the value of type in the other.
QString modeKey(BrowseMode mode)
{
    return mode == BrowseMode::Courses ? u"course"_s : u"category"_s;
}

} // namespace

QString browseEntryRoute(const QString &cookbookId, BrowseMode mode, const QString &entryId, const QString &name)
{
    return u"/recipes?cookbook="_s + uriComponent(cookbookId) + u'&' + modeKey(mode) + u'=' + uriComponent(entryId) + u"&title="_s + uriComponent(name);
}

QString uncategorizedRoute(const QString &cookbookId, BrowseMode mode)
{
    return u"/recipes/uncategorized?cookbook="_s + uriComponent(cookbookId) + u"&type="_s + modeKey(mode);
}

QString browseCardCount(const AppLocalizations &catalogue, int count, bool wide)
{
    return wide ? QString::number(count) : catalogue.countRecipes(count);
}

} // namespace bw
