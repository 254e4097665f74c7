#include "app/router/invitelinks.h"

#include "app/router/routelocation.h"
#include "app/router/routepaths.h"
#include "app/utils/buildsettings.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ecmatext.h"

#include <QHashFunctions>
#include <QMap>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

// Pasted texts can be long and made to hurt: the patterns that can match anywhere in them (a link with
// a scheme, a link on the web domain without one, a labelled code, the trailing punctuation) are read
// by hand, from each "://", each place of the domain and each "code" outwards, so every character is
// looked at a bounded number of times. Tried at every position by a backtracking engine, they take time
// quadratic in the length of a long run of letters and dots. Only the patterns anchored at both ends
// of a short text go through the regular expressions.

namespace bw {

namespace {

constexpr qsizetype maxCodeLength = 64;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// \w without Unicode: what \b looks at.
bool isWordChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_';
}

bool isCodeChar(QChar c)
{
    return isWordChar(c) || c == u'-';
}

bool isSchemeChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'+' || c == u'.' || c == u'-';
}

bool isLabelChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'-';
}

// What a sentence puts after a link: closing marks, quotes and the ellipsis.
bool isTrailingPunctuation(QChar c)
{
    switch (c.unicode()) {
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u')':
    case u']':
    case u'}':
    case u'>':
    case u'\'':
    case u'"':
    case 0x2026: // horizontal ellipsis
    case 0x201D: // right double quotation mark
    case 0x2019: // right single quotation mark
        return true;
    default:
        return false;
    }
}

// The whole run of trailing punctuation goes at once.
QStringView withoutTrailingPunctuation(QStringView text)
{
    while (!text.isEmpty() && isTrailingPunctuation(text.back())) {
        text.chop(1);
    }
    return text;
}

// Case-insensitive matching without Unicode folds ASCII letters only: "K" (U+212A) is no "k" there.
QString asciiLowered(QStringView text)
{
    QString lowered = text.toString();
    for (QChar &c : lowered) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') {
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
        }
    }
    return lowered;
}

qsizetype skipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && isEcmaSpace(text[at])) {
        ++at;
    }
    return at;
}

qsizetype endOfWord(QStringView text, qsizetype at)
{
    while (at < text.size() && !isEcmaSpace(text[at])) {
        ++at;
    }
    return at;
}

bool isCode(const QString &text)
{
    static const EcmaRegExp code(uR"(^[A-Za-z0-9_-]{3,64}$)"_s);
    return text.size() <= maxCodeLength && code.test(text);
}

// A target of the kind when the candidate, trimmed of white space and then of trailing punctuation, is
// a code; the code keeps its case.
std::optional<InviteTarget> target(InviteTargetKind kind, const std::optional<QString> &candidate)
{
    if (!candidate) {
        return std::nullopt;
    }
    const QString trimmed = ecmaTrimmed(*candidate);
    QString code = withoutTrailingPunctuation(trimmed).toString();
    if (!isCode(code)) {
        return std::nullopt;
    }
    return InviteTarget(kind, std::move(code));
}

// The web paths, also after the program's scheme with no host and as a pasted path.
std::optional<InviteTarget> fromPath(QStringList segments)
{
    segments.removeAll(QString());
    if (!segments.isEmpty() && segments.constFirst().toLower() == u"app"_s) {
        segments.removeFirst();
    }
    if (segments.size() < 2) {
        return std::nullopt;
    }
    const QString first = segments[0].toLower();
    if (first == u"s"_s) {
        return target(InviteTargetKind::ShareCode, segments[1]);
    }
    if (first == u"family"_s) {
        if (segments.size() >= 3 && segments[1].toLower() == u"join"_s) {
            return target(InviteTargetKind::FamilyInviteCode, segments[2]);
        }
        return std::nullopt;
    }
    if (first == u"community"_s) {
        // The community's own pages, which share the folder with the publications.
        static const QStringList pages = { u"creator"_s, u"publish"_s, u"my-publications"_s };
        if (pages.contains(segments[1].toLower())) {
            return std::nullopt;
        }
        return target(InviteTargetKind::CommunityId, segments[1]);
    }
    return std::nullopt;
}

// The path rules read at most four segments ("app" and three): a pasted path of a million slashes
// is not split whole.
QStringList leadingSegments(QStringView path)
{
    QStringList segments;
    for (const QStringView segment : path.tokenize(u'/', Qt::SkipEmptyParts)) {
        segments.append(segment.toString());
        if (segments.size() == 4) {
            break;
        }
    }
    return segments;
}

// The decoded segments, split before decoding so that an escaped "/" stays inside its segment; empty
// ones left out.
QStringList pathSegments(const QUrl &link)
{
    QStringList segments;
    for (const QString &segment : link.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts)) {
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    }
    return segments;
}

std::optional<QString> valueOf(const QHash<QString, QString> &query, const QString &name)
{
    const auto found = query.constFind(name);
    return found == query.constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<InviteTarget> fromCustomScheme(const QUrl &link)
{
    const QString host = link.host().toLower();
    const QStringList segments = pathSegments(link);
    // Read as the routes read theirs: form fields, "+" a space, the last of a repeated name.
    const QHash<QString, QString> query = decodeFormQuery(link.query(QUrl::FullyEncoded));
    const std::optional<QString> firstSegment = segments.isEmpty() ? std::nullopt : std::optional(segments.constFirst());
    if (host == u"import"_s) {
        return target(InviteTargetKind::ShareCode, valueOf(query, u"code"_s));
    }
    if (host == u"s"_s) {
        return target(InviteTargetKind::ShareCode, firstSegment);
    }
    if (host == u"community"_s) {
        // Every segment is an id here: this host names no community page.
        const std::optional<QString> id = valueOf(query, u"id"_s);
        return target(InviteTargetKind::CommunityId, id ? id : firstSegment);
    }
    if (host == u"family"_s) {
        if (segments.size() >= 2 && segments[0].toLower() == u"join"_s) {
            return target(InviteTargetKind::FamilyInviteCode, segments[1]);
        }
        return target(InviteTargetKind::FamilyInviteCode, valueOf(query, u"code"_s));
    }
    if (host == u"clip"_s) {
        QMap<QString, QString> parameters;
        for (auto entry = query.cbegin(); entry != query.cend(); ++entry) {
            parameters.insert(entry.key(), entry.value());
        }
        std::optional<ClipRequest> request = ClipRequest::fromParameters(parameters);
        if (!request) {
            return std::nullopt;
        }
        QString page = request->url();
        return InviteTarget(InviteTargetKind::Clip, std::move(page), std::move(request));
    }
    if (host.isEmpty()) {
        return fromPath(segments);
    }
    return std::nullopt;
}

bool isOurWebHost(const QString &host)
{
    const QString lowered = host.toLower();
    const QStringView domain = buildsettings::webDomain;
    return lowered == domain || (lowered.endsWith(domain) && lowered.size() > domain.size() && lowered[lowered.size() - domain.size() - 1] == u'.');
}

std::optional<QUrl> strictUrl(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

// Each link with a scheme, left to right, as "[a-zA-Z][a-zA-Z0-9+.\-]*://\S+" finds them: the scheme is
// the run of scheme characters before "://" from its first letter on, and the link runs to the next
// white space. Stops when `visit` answers true.
template<typename Visit>
void forEachSchemeLink(QStringView text, Visit visit)
{
    qsizetype searchFrom = 0;
    qsizetype lastEnd = 0;
    while (true) {
        const qsizetype separator = text.indexOf(u"://", searchFrom);
        if (separator < 0) {
            return;
        }
        // The ":" of the separator before ends any run, so no character is walked back over twice.
        qsizetype start = separator;
        while (start > lastEnd && isSchemeChar(text[start - 1])) {
            --start;
        }
        while (start < separator && !isAsciiLetter(text[start])) {
            ++start;
        }
        const qsizetype rest = separator + 3;
        if (start == separator || rest >= text.size() || isEcmaSpace(text[rest])) {
            searchFrom = separator + 1;
            continue;
        }
        const qsizetype end = endOfWord(text, rest);
        if (visit(text.sliced(start, end - start))) {
            return;
        }
        searchFrom = lastEnd = end;
    }
}

// Each link on the web domain without a scheme, left to right, as the pattern "zero or more labels of
// letters, digits and "-", each followed by ".", then the domain, "/" and one or more non-space
// characters" (without regard to ASCII case) finds them: the labels are read backwards from the
// domain, and the link runs to the next white space. Stops when `visit` answers true.
template<typename Visit>
void forEachSchemelessLink(QStringView text, QStringView lowered, Visit visit)
{
    const QStringView domain = buildsettings::webDomain;
    qsizetype searchFrom = 0;
    qsizetype lastEnd = 0;
    while (true) {
        const qsizetype at = lowered.indexOf(domain, searchFrom);
        if (at < 0) {
            return;
        }
        const qsizetype slash = at + domain.size();
        if (slash + 1 >= text.size() || text[slash] != u'/' || isEcmaSpace(text[slash + 1])) {
            searchFrom = at + 1;
            continue;
        }
        // Only after a match found does this walk back, and never into the match before.
        qsizetype start = at;
        while (start - 2 >= lastEnd && text[start - 1] == u'.' && isLabelChar(text[start - 2])) {
            start -= 2;
            while (start > lastEnd && isLabelChar(text[start - 1])) {
                --start;
            }
        }
        const qsizetype end = endOfWord(text, slash + 1);
        if (visit(text.sliced(start, end - start))) {
            return;
        }
        searchFrom = lastEnd = end;
    }
}

// The first code labelled as "\bcode\s*[:#]?\s*([A-Za-z0-9_-]{3,64})(?![A-Za-z0-9_-])" would find it,
// without regard to ASCII case: "code" where a word starts (it need not end the word), optional
// white space, ":" or "#", white space, and a run of 3 to 64 code characters that ends there.
std::optional<QString> labelledCode(QStringView text, QStringView lowered)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = lowered.indexOf(u"code", from);
        if (at < 0) {
            return std::nullopt;
        }
        from = at + 1;
        if (at > 0 && isWordChar(text[at - 1])) {
            continue;
        }
        qsizetype start = skipSpace(text, at + 4);
        if (start < text.size() && (text[start] == u':' || text[start] == u'#')) {
            start = skipSpace(text, start + 1);
        }
        qsizetype end = start;
        while (end < text.size() && end - start <= maxCodeLength && isCodeChar(text[end])) {
            ++end;
        }
        const qsizetype length = end - start;
        if (length >= 3 && length <= maxCodeLength && (end == text.size() || !isCodeChar(text[end]))) {
            return text.sliced(start, length).toString();
        }
    }
}

QString kindName(InviteTargetKind kind)
{
    switch (kind) {
    case InviteTargetKind::ShareCode:
        return u"shareCode"_s;
    case InviteTargetKind::CommunityId:
        return u"communityId"_s;
    case InviteTargetKind::FamilyInviteCode:
        return u"familyInviteCode"_s;
    case InviteTargetKind::BareCode:
        return u"bareCode"_s;
    case InviteTargetKind::Clip:
        return u"clip"_s;
    }
    return QString();
}

} // namespace

InviteTarget::InviteTarget(InviteTargetKind kind, QString value, std::optional<ClipRequest> clipRequest)
    : m_kind(kind), m_value(std::move(value)), m_clipRequest(std::move(clipRequest))
{
}

std::optional<QString> InviteTarget::route() const
{
    switch (m_kind) {
    case InviteTargetKind::ShareCode:
        return routepaths::shareViewer(m_value);
    case InviteTargetKind::CommunityId:
        return routepaths::communityDetail(m_value);
    case InviteTargetKind::FamilyInviteCode:
        return routepaths::familyJoin(m_value);
    case InviteTargetKind::Clip:
        if (m_clipRequest) {
            return m_clipRequest->route();
        }
        break;
    case InviteTargetKind::BareCode:
        break;
    }
    return std::nullopt;
}

QString InviteTarget::toString() const
{
    return u"InviteTarget("_s + kindName(m_kind) + u", "_s + m_value + u')';
}

size_t qHash(const InviteTarget &target, size_t seed) noexcept
{
    const std::optional<ClipRequest> &clip = target.clipRequest();
    return qHashMulti(seed, int(target.kind()), target.value(), clip.has_value(), clip ? qHash(*clip) : size_t(0));
}

std::optional<InviteTarget> InviteLinkParser::parseUri(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == u"brindlewick"_s) {
        return fromCustomScheme(link);
    }
    if ((scheme == u"https"_s || scheme == u"http"_s) && isOurWebHost(link.host())) {
        return fromPath(pathSegments(link));
    }
    return std::nullopt;
}

std::optional<InviteTarget> InviteLinkParser::parseText(const QString &input)
{
    const QString text = ecmaTrimmed(input);
    if (text.isEmpty()) {
        return std::nullopt;
    }

    std::optional<InviteTarget> found;
    bool sawLink = false;
    forEachSchemeLink(text, [&](QStringView link) {
        const std::optional<QUrl> url = strictUrl(withoutTrailingPunctuation(link).toString());
        if (!url) {
            return false;
        }
        found = parseUri(*url);
        // A clip link is for the browser's clip button only, never a pasted invitation.
        if (found && found->kind() == InviteTargetKind::Clip) {
            found.reset();
        }
        if (!found) {
            sawLink = true;
        }
        return found.has_value();
    });
    if (found) {
        return found;
    }

    const QString lowered = asciiLowered(text);
    forEachSchemelessLink(text, lowered, [&](QStringView link) {
        if (const std::optional<QUrl> url = strictUrl(u"https://"_s + withoutTrailingPunctuation(link))) {
            found = parseUri(*url);
        }
        return found.has_value();
    });
    if (found) {
        return found;
    }

    // Whatever else the text holds, a link in it was not an invitation: a code beside it is no answer.
    if (sawLink) {
        return std::nullopt;
    }
    if (std::ranges::none_of(text, [](QChar c) { return isEcmaSpace(c); }) && text.contains(u'/')) {
        return fromPath(leadingSegments(withoutTrailingPunctuation(text)));
    }
    if (std::optional<QString> code = labelledCode(text, lowered)) {
        return InviteTarget(InviteTargetKind::BareCode, std::move(*code));
    }
    QString code = withoutTrailingPunctuation(text).toString();
    if (isCode(code)) {
        return InviteTarget(InviteTargetKind::BareCode, std::move(code));
    }
    return std::nullopt;
}

bool InviteLinkParser::looksLikeFamilyCode(const QString &text)
{
    static const EcmaRegExp familyCode(uR"(^[0-9A-Fa-f]{8}$)"_s);
    return text.size() == 8 && familyCode.test(text);
}

} // namespace bw
