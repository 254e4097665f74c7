/*
 * Decides, without touching the database or the disk, how a bundle's values are read, which ids
 * are accepted, how a copy is renamed and which side of a row wins. Reading is strict: a value of
 * the wrong kind gives none or false instead of a guess. The renaming rules depend on each other,
 * since a new name is built on the id stripped of earlier transfer endings.
 */
#include "app/services/transfer_service/transferrules.h"

#include "app/utils/json.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::transfer {

namespace {

constexpr qint64 untouchedWindowMillis = 5000;

bool plainText(QStringView text)
{
    return !text.isEmpty() && !text.contains(u'/') && !text.contains(u'\\') && !text.contains(u"..");
}

// Every object of the list with a text id names it plainly; other elements are judged later.
bool plainRows(const Json &entry, std::string_view key)
{
    // A missing list, or one that is no array, doesn't disqualify the recipe here.
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_array()) {
        return true;
    }
    for (const Json &element : *found) {
        if (element.is_object()) {
            const auto id = element.find("id");
            if (id != element.end() && id->is_string() && !isPlainId(*id)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<QDateTime> parseDate(const Json &value)
{
    if (value.is_string()) {
        const QDateTime time = QDateTime::fromString(toQString(value), Qt::ISODateWithMs);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    if (value.is_number_integer()) {
        // Checked before the signed read, which would turn such a value into a negative time.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(value.get<qint64>(), Qt::UTC);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> truncatedInteger(const Json &value)
{
    if (value.is_number_integer()) {
        // Clamped, where parseDate gives none for the same value.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
            return std::numeric_limits<qint64>::max();
        }
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        // Truncation goes toward zero, so -2.7 gives -2. The bound lies just below 2^63, because
        // converting a larger real to qint64 is undefined.
        const double number = std::trunc(value.get<double>());
        // Beyond the integers a row can hold, a real is no count of anything.
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18) {
            return std::nullopt;
        }
        return qint64(number);
    }
    return std::nullopt;
}

bool isPlainId(const Json &value)
{
    return value.is_string() && plainText(toQString(value));
}

bool canBeStored(const Json &entry)
{
    if (!entry.is_object()) {
        return false;
    }
    const auto title = entry.find("title");
    const auto id = entry.find("id");
    const auto cookbookId = entry.find("cookbookId");
    return title != entry.end() && title->is_string() && id != entry.end() && isPlainId(*id) && cookbookId != entry.end() && isPlainId(*cookbookId)
        && plainRows(entry, "ingredients") && plainRows(entry, "steps");
}

QString originalId(const QString &id)
{
    // The first group needs at least one character, so "_transferred" alone stays whole.
    // "a_transferred_2_transferred" becomes "a_transferred_2", then "a"; each pass shortens the
    // text, so the loop ends.
    static const QRegularExpression ending(u"^(.+)_transferred(?:_[0-9]+)?\\z"_s, QRegularExpression::DotMatchesEverythingOption);
    QString base = id;
    for (;;) {
        const QRegularExpressionMatch match = ending.match(base);
        if (!match.hasMatch()) {
            return base;
        }
        base = match.captured(1);
    }
}

QString placeBeside(const QString &id, const QSet<QString> &localIds, const QSet<QString> &claimed)
{
    // The result isn't recorded here: the caller has to add it to the claimed ids before placing
    // the next recipe.
    const auto free = [&](const QString &candidate) { return !localIds.contains(candidate) && !claimed.contains(candidate); };
    if (free(id)) {
        return id;
    }
    const QString base = originalId(id) + u"_transferred"_s;
    if (free(base)) {
        return base;
    }
    for (qint64 counter = 2;; ++counter) {
        const QString candidate = base + u'_' + QString::number(counter);
        if (free(candidate)) {
            return candidate;
        }
    }
}

QString childRowId(const QString &childId, const QString &incomingRecipeId, const QString &writtenId)
{
    if (writtenId == incomingRecipeId) {
        return childId;
    }
    // With "r1" written as "r1_transferred", child "r1_3" becomes "r1_transferred_3" and child "x"
    // becomes "r1_transferred_x".
    const QString prefix = incomingRecipeId + u'_';
    return writtenId + u'_' + (childId.startsWith(prefix) ? childId.mid(prefix.size()) : childId);
}

std::optional<QString> cloudPhotoPath(const Json &value)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9_-]+/[A-Za-z0-9_.-]+\\z"_s);
    if (!value.is_string()) {
        return std::nullopt;
    }
    const QString text = toQString(value);
    // The pattern allows dots in the file name, so ".." needs its own test.
    if (text.contains(u"..") || !pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    return text;
}

bool Stamps::untouched() const
{
    if (!updatedAt) {
        return true;
    }
    if (!createdAt) {
        return false;
    }
    // The distance counts both ways: a change stamped 3 seconds before the creation is still
    // untouched.
    return std::abs(createdAt->msecsTo(*updatedAt)) <= untouchedWindowMillis;
}

bool takesOver(const Stamps &local, const Stamps &incoming, bool localIsSeed, bool incomingIsSeed)
{
    // Tested first, so between two defaults the local row stays.
    if (incomingIsSeed) {
        return false;
    }
    if (localIsSeed) {
        return true;
    }
    const bool localUntouched = local.untouched();
    const bool incomingUntouched = incoming.untouched();
    if (localUntouched && !incomingUntouched) {
        return true;
    }
    if (localUntouched) {
        // A missing or equal creation time keeps the local row.
        return local.createdAt && incoming.createdAt && *incoming.createdAt < *local.createdAt;
    }
    if (!incomingUntouched) {
        // Both times exist here, since a row without a change time counts as untouched.
        return *incoming.updatedAt > *local.updatedAt;
    }
    return false;
}

} // namespace bw::transfer
