/*
 * Reads the JSON list in a shopping item's note in three steps that build on each other: checked
 * JSON objects, then maps of texts, then entries for display. No state is kept, and a note that is
 * ordinary text gives an empty list.
 */
#include "app/database/shoppingsourcetracker.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Spares ordinary notes the JSON parser: "2 bags" is turned down at the "2". A note of blanks
// alone reaches the end and is turned down too.
bool startsLikeArray(const QString &note)
{
    const auto first = std::find_if_not(note.cbegin(), note.cend(), [](QChar character) { return character.isSpace(); });
    return first != note.cend() && *first == u'[';
}

QString memberText(const Json &value)
{
    // Strings are taken directly because dump() would keep their quotes and escapes.
    if (value.is_string()) {
        return toQString(value);
    }
    if (value.is_null()) {
        return {};
    }
    return QString::fromStdString(value.dump());
}

} // namespace

QList<Json> ShoppingSourceTracker::parseSourceObjects(const std::optional<QString> &note)
{
    if (!note || !startsLikeArray(*note)) {
        return {};
    }
    const JsonParseResult parsed = parseJson(QStringView(*note));
    if (!parsed.value || !parsed.value->is_array()) {
        return {};
    }
    QList<Json> objects;
    for (const Json &element : *parsed.value) {
        // One wrong element discards the objects collected so far: [{"amount":"2"},5] gives an
        // empty list, not one contribution.
        if (!element.is_object()) {
            return {};
        }
        objects.append(element);
    }
    return objects;
}

ShoppingSource ShoppingSourceTracker::sourceOf(const Json &object)
{
    ShoppingSource source;
    for (const auto &[key, value] : object.items()) {
        source.insert(QString::fromStdString(key), memberText(value));
    }
    return source;
}

QList<ShoppingSource> ShoppingSourceTracker::parseSources(const std::optional<QString> &note)
{
    QList<ShoppingSource> sources;
    for (const Json &object : parseSourceObjects(note)) {
        sources.append(sourceOf(object));
    }
    return sources;
}

QList<SourceBreakdown> ShoppingSourceTracker::getSourceBreakdown(const std::optional<QString> &note)
{
    QList<SourceBreakdown> entries;
    for (const ShoppingSource &source : parseSources(note)) {
        // A missing key reads as empty, so amount "2" without a unit gives "2" with no trailing
        // blank.
        QStringList parts;
        for (const QString &key : { u"amount"_s, u"unit"_s }) {
            if (const QString part = source.value(key); !part.isEmpty()) {
                parts.append(part);
            }
        }
        entries.append({
            .detail = parts.join(u' '),
            .recipeId = source.value(u"recipeId"_s),
            .recipeName = source.contains(u"recipeName"_s) ? source.value(u"recipeName"_s) : u"Unknown"_s,
        });
    }
    return entries;
}

} // namespace bw
