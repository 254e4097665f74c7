#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace bw {

// A query (the part after "?", without the fragment) decoded as form fields: "+" is a space, a name
// without "=" has an empty value, and the last one wins when a name repeats.
[[nodiscard]] QHash<QString, QString> decodeFormQuery(QStringView query);

// An in-app location such as "/recipe/abc?servings=4", taken apart. The fragment is dropped.
class RouteLocation
{
public:
    explicit RouteLocation(const QString &location);

    // The path's segments as written (still percent-encoded); "/" has none and one trailing slash is
    // ignored, so "/shopping/" reads like "/shopping". Empty when the location does not start with "/".
    [[nodiscard]] const QStringList &encodedSegments() const;
    [[nodiscard]] bool isAbsolute() const;
    [[nodiscard]] const QString &path() const;

    // A query value decoded as a form field ("+" is a space); the last one wins when a name repeats.
    [[nodiscard]] std::optional<QString> query(const QString &name) const;

private:
    QString m_path;
    QStringList m_segments;
    QHash<QString, QString> m_query;
    bool m_absolute = false;
};

} // namespace bw
