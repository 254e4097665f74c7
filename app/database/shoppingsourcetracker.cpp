#include "app/database/shoppingsourcetracker.h"

#include <algorithm>

namespace bw {

namespace {

bool startsLikeArray(const QString &note)
{
    const auto first = std::find_if_not(note.cbegin(), note.cend(), [](QChar character) { return character.isSpace(); });
    return first != note.cend() && *first == u'[';
}

QString memberText(const Json &value)
{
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

} // namespace bw
