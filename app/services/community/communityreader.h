#pragma once

#include "app/services/community/communityrecords.h"
#include "app/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringBuilder>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// The strict reading of the community answers, shared by the records' readers and the client's small
// answers, so that every fault is named the same way ("recipes[2].servings: expected text, found
// number"). Only the community services' own sources include this.
namespace bw::community::reading {

using namespace Qt::StringLiterals;

// The kind of a JSON value as the reading errors name it; integers and reals apart, since a real never
// stands for a whole number.
inline QString kindOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return u"null"_s;
    case Json::value_t::string:
        return u"text"_s;
    case Json::value_t::boolean:
        return u"flag"_s;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return u"number"_s;
    case Json::value_t::number_float:
        return u"real number"_s;
    case Json::value_t::array:
        return u"list"_s;
    case Json::value_t::object:
        return u"object"_s;
    default:
        return u"something else"_s;
    }
}

[[noreturn]] inline void fail(const QString &path, const QString &what)
{
    throw CommunityReadError((path.isEmpty() ? what : path % u": "_s % what).toStdString());
}

[[noreturn]] inline void wrongKind(const QString &path, QStringView expected, const Json &found)
{
    fail(path, u"expected "_s % expected % u", found "_s % kindOf(found));
}

// A JSON integer as a 64-bit one; the unsigned integers past it are out of range.
inline std::optional<qint64> integerOf(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return qint64(unsignedValue);
    }
    return value.get<std::int64_t>();
}

// The one strict reader of the records: the members of one object by their exact names, each of the
// one kind its field allows, the path of the object kept for the errors ("recipes[2]").
class StrictObject
{
public:
    StrictObject(const Json &value, QString path) : m_value(value), m_path(std::move(path))
    {
        if (!value.is_object()) {
            wrongKind(m_path, u"object", value);
        }
    }

    [[nodiscard]] const Json &member(const char *key) const
    {
        return memberOrNull(m_value, key);
    }

    [[nodiscard]] QString path(const char *key) const
    {
        const QLatin1StringView name(key);
        return m_path.isEmpty() ? QString(name) : m_path % u'.' % name;
    }

    [[nodiscard]] std::optional<QString> text(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_string()) {
            wrongKind(path(key), u"text", value);
        }
        return toQString(value);
    }

    [[nodiscard]] QString requiredText(const char *key) const
    {
        std::optional<QString> value = text(key);
        if (!value) {
            fail(path(key), u"missing"_s);
        }
        return *std::move(value);
    }

    [[nodiscard]] std::optional<bool> flag(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_boolean()) {
            wrongKind(path(key), u"flag", value);
        }
        return value.get<bool>();
    }

    // A JSON integer (a real, even 5.0, is another kind) within 64 bits.
    [[nodiscard]] std::optional<qint64> wholeLong(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_number_integer()) {
            wrongKind(path(key), u"whole number", value);
        }
        const std::optional<qint64> integer = integerOf(value);
        if (!integer) {
            fail(path(key), u"the number is out of range"_s);
        }
        return integer;
    }

    // A whole number that fits the int of minutes, positions and counts.
    [[nodiscard]] std::optional<int> whole(const char *key) const
    {
        return narrowed(key, wholeLong(key));
    }

    // Any JSON number truncated toward zero; one outside 64 bits (1e300) is a reading error.
    [[nodiscard]] std::optional<qint64> numberToWholeLong(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (value.is_number_integer()) {
            const std::optional<qint64> integer = integerOf(value);
            if (!integer) {
                fail(path(key), u"the number is out of range"_s);
            }
            return integer;
        }
        if (!value.is_number_float()) {
            wrongKind(path(key), u"number", value);
        }
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is the first double past qint64; every double below it converts exactly.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) {
            fail(path(key), u"the number is out of range"_s);
        }
        return qint64(truncated);
    }

    [[nodiscard]] std::optional<int> numberToWhole(const char *key) const
    {
        return narrowed(key, numberToWholeLong(key));
    }

    [[nodiscard]] std::optional<double> fraction(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_number()) {
            wrongKind(path(key), u"number", value);
        }
        return value.get<double>();
    }

    // A text read leniently as a date; none when absent or no date.
    [[nodiscard]] std::optional<QDateTime> date(const char *key) const
    {
        const std::optional<QString> value = text(key);
        if (!value) {
            return std::nullopt;
        }
        QDateTime read = readCommunityDate(*value);
        return read.isValid() ? std::optional<QDateTime>(std::move(read)) : std::nullopt;
    }

    // A member that must be an object when present; null when none.
    [[nodiscard]] const Json &object(const char *key) const
    {
        const Json &value = member(key);
        if (!value.is_null() && !value.is_object()) {
            wrongKind(path(key), u"object", value);
        }
        return value;
    }

    // The items of a list, each read by the reader given (which gets the item and its path).
    template<typename Item, typename ReadItem>
    [[nodiscard]] QList<Item> list(const char *key, ReadItem readItem) const
    {
        const Json &value = member(key);
        QList<Item> items;
        if (value.is_null()) {
            return items;
        }
        if (!value.is_array()) {
            wrongKind(path(key), u"list", value);
        }
        items.reserve(qsizetype(value.size()));
        const QString listPath = path(key);
        for (std::size_t i = 0; i < value.size(); ++i) {
            items.append(readItem(value[i], listPath % u'[' % QString::number(i) % u']'));
        }
        return items;
    }

    // A list that must be there.
    template<typename Item, typename ReadItem>
    [[nodiscard]] QList<Item> requiredList(const char *key, ReadItem readItem) const
    {
        if (member(key).is_null()) {
            fail(path(key), u"missing"_s);
        }
        return list<Item>(key, readItem);
    }

    // A list whose items are turned into their text form; an item of another kind fails the read.
    [[nodiscard]] QStringList texts(const char *key) const
    {
        return list<QString>(key, [](const Json &item, const QString &itemPath) -> QString {
            std::optional<QString> form = communityTextForm(item);
            if (!form) {
                wrongKind(itemPath, u"text or number", item);
            }
            return *std::move(form);
        });
    }

    // Any value but a list or an object in its text form (a flag as "true" or "false").
    [[nodiscard]] std::optional<QString> anyAsText(const char *key) const
    {
        const Json &value = member(key);
        if (value.is_null()) {
            return std::nullopt;
        }
        if (std::optional<QString> form = communityTextForm(value)) {
            return form;
        }
        if (value.is_boolean()) {
            return value.get<bool>() ? u"true"_s : u"false"_s;
        }
        wrongKind(path(key), u"text or number", value);
    }

private:
    [[nodiscard]] std::optional<int> narrowed(const char *key, std::optional<qint64> value) const
    {
        if (value && (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())) {
            fail(path(key), u"the number is out of range"_s);
        }
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    }

    const Json &m_value;
    QString m_path;
};

// The readers of the items of the client's lists, each naming its item's path in its errors.
[[nodiscard]] CommunityTagItem tagItemAt(const Json &value, const QString &path);
[[nodiscard]] FollowedCreator followedCreatorAt(const Json &value, const QString &path);
[[nodiscard]] MyPublication myPublicationAt(const Json &value, const QString &path, const Clock &clock);

} // namespace bw::community::reading
