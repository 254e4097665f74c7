#include "app/router/invitelinks.h"

#include "app/router/routelocation.h"
#include "app/router/routepaths.h"
#include "app/utils/ecmaregexp.h"

#include <QStringList>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> codeFrom(QString text)
{
    static const EcmaRegExp trailingPunctuation(uR"([.,;:!?'")\]}>]+$)"_s);
    static const EcmaRegExp code(uR"(^[A-Za-z0-9_-]{1,128}$)"_s);
    text = trailingPunctuation.replace(text, QString());
    if (!code.test(text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<InviteTarget> target(InviteTargetKind kind, const QString &text)
{
    const std::optional<QString> code = codeFrom(text);
    if (!code) {
        return std::nullopt;
    }
    return InviteTarget { kind, *code, {} };
}

QStringList segmentsOf(const QUrl &link)
{
    QStringList segments;
    for (const QString &segment : link.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts)) {
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    }
    return segments;
}

std::optional<QString> queryValue(const QUrl &link, const QString &name)
{
    const QUrlQuery query(link);
    if (!query.hasQueryItem(name)) {
        return std::nullopt;
    }
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

std::optional<InviteTarget> clip(const QUrl &link)
{
    const std::optional<QString> url = queryValue(link, u"url"_s);
    if (!url || url->isEmpty()) {
        return std::nullopt;
    }
    QString route = u"/clip?url="_s + encodeUriComponent(*url);
    for (const QString &name : { u"title"_s, u"data"_s }) {
        if (const std::optional<QString> value = queryValue(link, name)) {
            route += u'&' + name + u'=' + encodeUriComponent(*value);
        }
    }
    if (queryValue(link, u"z"_s) == u"1"_s) {
        route += u"&z=1"_s;
    }
    return InviteTarget { InviteTargetKind::Clip, *url, route };
}

std::optional<InviteTarget> fromWebPath(QStringList segments)
{
    if (!segments.isEmpty() && segments.constFirst() == u"app"_s) {
        segments.removeFirst();
    }
    if (segments.size() == 2 && segments[0] == u"s"_s) {
        return target(InviteTargetKind::ShareCode, segments[1]);
    }
    if (segments.size() == 3 && segments[0] == u"family"_s && segments[1] == u"join"_s) {
        return target(InviteTargetKind::FamilyInviteCode, segments[2]);
    }
    static const QStringList communityPages = { u"creator"_s, u"publish"_s, u"my-publications"_s };
    if (segments.size() == 2 && segments[0] == u"community"_s && !communityPages.contains(segments[1])) {
        return target(InviteTargetKind::CommunityId, segments[1]);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> InviteTarget::route() const
{
    switch (kind) {
    case InviteTargetKind::ShareCode:
        return routepaths::shareViewer(value);
    case InviteTargetKind::CommunityId:
        return routepaths::communityDetail(value);
    case InviteTargetKind::FamilyInviteCode:
        return routepaths::familyJoin(value);
    case InviteTargetKind::Clip:
        return clipRoute;
    case InviteTargetKind::BareCode:
        break;
    }
    return std::nullopt;
}

std::optional<InviteTarget> AppSchemeInviteLinkParser::parseUri(const QUrl &link) const
{
    if (link.scheme().toLower() != u"brindlewick"_s) {
        return std::nullopt;
    }
    const QString host = link.host().toLower();
    const QStringList segments = segmentsOf(link);
    if (host == u"import"_s) {
        return target(InviteTargetKind::ShareCode, queryValue(link, u"code"_s).value_or(QString()));
    }
    if (host == u"s"_s && !segments.isEmpty()) {
        return target(InviteTargetKind::ShareCode, segments.constFirst());
    }
    if (host == u"community"_s) {
        const std::optional<QString> id = queryValue(link, u"id"_s);
        return target(InviteTargetKind::CommunityId, id ? *id : segments.value(0));
    }
    if (host == u"family"_s) {
        if (segments.size() == 2 && segments[0] == u"join"_s) {
            return target(InviteTargetKind::FamilyInviteCode, segments[1]);
        }
        return target(InviteTargetKind::FamilyInviteCode, queryValue(link, u"code"_s).value_or(QString()));
    }
    if (host == u"clip"_s) {
        return clip(link);
    }
    if (host.isEmpty()) {
        return fromWebPath(segments);
    }
    return std::nullopt;
}

} // namespace bw
