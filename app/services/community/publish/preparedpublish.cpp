/*
 * Derives lookup and comparison values from the publish data: a source key, a hash of one send,
 * and recipe titles for photos.
 */
#include "app/services/community/publish/preparedpublish.h"

#include "app/utils/json.h"

#include <QCryptographicHash>
#include <QSet>

namespace bw::community {

QString PreparedPublish::sourceKey() const
{
    return kind + u':' + sourceId;
}

QString PreparedPublish::sendHash() const
{
    const Json array = Json::array({ jsonString(contentHash), jsonString(title), jsonText(description), jsonText(tagsText), jsonString(kind) });
    return QString::fromLatin1(QCryptographicHash::hash(toJsonBytes(array), QCryptographicHash::Sha256).toHex());
}

QStringList PreparedPublish::recipesFor(const QStringList &references) const
{
    QStringList titles;
    QSet<QString> seen;
    for (const QString &reference : references) {
        const auto found = photoRecipes.constFind(reference);
        if (found == photoRecipes.cend()) {
            continue;
        }
        // The set spots repeats while the list keeps the order: p1 used by Soup and Stew, then p2
        // by Stew and Pie, gives Soup, Stew, Pie.
        for (const QString &title : *found) {
            if (!seen.contains(title)) {
                seen.insert(title);
                titles.append(title);
            }
        }
    }
    return titles;
}

} // namespace bw::community
