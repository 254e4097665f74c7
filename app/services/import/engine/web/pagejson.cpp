/*
 * Turns text that should be JSON into a Json value, tolerating common damage. decodeJsonLd tries
 * the trimmed text as it stands first, so valid JSON is not altered, and hands it to repairJson
 * after that fails. repairJson copies the span between the outer brackets character by character,
 * tracking whether it is inside a string, and leaves judging the result to the second parse.
 */
#include "pagejson.h"

#include "webtext.h"

#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

std::optional<Json> decodeJsonLd(const QString &text)
{
    const QString trimmed = ecmaTrimmed(text);
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (JsonParseResult decoded = parseJson(trimmed); decoded.value) {
        return std::move(decoded.value);
    }
    return parseJson(repairJson(trimmed)).value;
}

QString repairJson(const QString &text)
{
    static const EcmaRegExp cdata(u"<!\\[CDATA\\[|\\]\\]>");
    const QString source = cdata.replaceAll(text, QString());

    qsizetype first = -1;
    for (qsizetype i = 0; i < source.size() && first < 0; ++i) {
        first = source[i] == u'{' || source[i] == u'[' ? i : -1;
    }
    qsizetype last = -1;
    for (qsizetype i = source.size() - 1; i >= 0 && last < 0; --i) {
        last = source[i] == u'}' || source[i] == u']' ? i : -1;
    }
    // Without an opening bracket followed later by a closing one there is no span to mend, so the
    // text goes back with just its CDATA markers removed.
    if (first < 0 || last <= first) {
        return source;
    }

    QString repaired;
    repaired.reserve(last - first + 1);
    bool inString = false;
    bool afterBackslash = false;
    // A comma is held back until the next token shows whether it is wanted: [1,,2,] comes out as
    // [1,2].
    bool commaPending = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = source[i];
        if (inString) {
            if (afterBackslash) {
                repaired += c;
                afterBackslash = false;
            } else if (c == u'\\') {
                // A backslash before an apostrophe is dropped, giving the bare apostrophe; a kept
                // escape sets afterBackslash so that an escaped quote does not end the string.
                const QChar next = i < last ? source[i + 1] : QChar();
                if (QStringView(u"\"\\/bfnrtu").contains(next) && !next.isNull()) {
                    repaired += c;
                    afterBackslash = true;
                }
                // Any other backslash is dropped and the character after it read as it is.
            } else if (c == u'"') {
                repaired += c;
                inString = false;
            } else if (c.unicode() >= 32) {
                repaired += c;
            } else if (c == u'\t') {
                repaired += u"\\t"_s;
            } else if (c == u'\n') {
                repaired += u"\\n"_s;
            } else if (c != u'\r') {
                repaired += u' ';
            }
            continue;
        }
        if (c == u',') {
            commaPending = true;
        } else if (c == u'/' && i < last && source[i + 1] == u'/') {
            const qsizetype lineEnd = source.indexOf(u'\n', i + 2);
            if (lineEnd < 0 || lineEnd > last) {
                break;
            }
            i = lineEnd - 1; // the line feed is read on the next round
        } else if (c == u'/' && i < last && source[i + 1] == u'*') {
            const qsizetype commentEnd = source.indexOf(u"*/"_s, i + 2);
            if (commentEnd < 0 || commentEnd + 1 > last) {
                break;
            }
            // Lands on the closing slash, which the loop's own step then passes.
            i = commentEnd + 1;
        } else if (c.unicode() <= 32) {
            repaired += c;
        } else {
            if (commaPending && c != u'}' && c != u']') {
                repaired += u',';
            }
            commaPending = false;
            inString = c == u'"';
            repaired += c;
        }
    }
    return repaired;
}

} // namespace bw::webimport
