#pragma once

#include "app/utils/diagnostics.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace bw {

// One stored preference: text, yes/no, whole number, real or list of texts.
// Under C++20's converting rules an int argument lands as qint64 and a bare text pointer is refused
// rather than taken for a bool; the typed setters of Preferences do not depend on those rules at all.
using PreferenceValue = std::variant<QString, bool, qint64, double, QStringList>;

// One key of a batch and the value it is set to.
struct PreferenceWrite
{
    QString key;
    PreferenceValue value;
};

// A batch of writes that did not reach the store's file (or was refused): what() says why.
class PreferencesWriteFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The user's preferences: values by key, each with its own type. A key is either absent or holds one
// value that reads back with the type it was stored with, so a stored false, 0, 0.0, "" or empty list
// is never mistaken for an absent key. Used from one thread.
class Preferences
{
public:
    virtual ~Preferences() = default;
    Q_DISABLE_COPY_MOVE(Preferences)

    // The value stored under the key; nothing when the key is absent.
    [[nodiscard]] virtual std::optional<PreferenceValue> value(const QString &key) const = 0;
    // Every key that holds a value, in ascending order.
    [[nodiscard]] virtual QStringList keys() const = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;

    // Stores the value in place of whatever the key held, its type included. A real that is not finite
    // is refused with a diagnostic line, because no store could give it back as it was.
    void setValue(const QString &key, PreferenceValue value);

    [[nodiscard]] bool contains(const QString &key) const;

    // Typed reads: nothing when the key is absent or holds a value of another type (nothing is converted).
    [[nodiscard]] std::optional<QString> string(const QString &key) const;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const;
    [[nodiscard]] std::optional<qint64> integer(const QString &key) const;
    [[nodiscard]] std::optional<double> real(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> stringList(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBoolean(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setReal(const QString &key, double value);
    void setStringList(const QString &key, const QStringList &value);

    // Sets every key of the batch in one step, as the single setters do, and ends once the store keeps
    // them all: for a store with a file, once one save of the file holds them. When that save fails it
    // fails with PreferencesWriteFailed, and the keys of the batch that still hold its values hold again
    // what they held before. A batch with a real that is not finite is refused whole in the same way.
    // The task is awaited on the thread that uses the store; nothing blocks while the file is saved.
    [[nodiscard]] QCoro::Task<> setValues(QList<PreferenceWrite> writes);

protected:
    Preferences() = default;

    // Stores a value setValue() has accepted.
    virtual void store(const QString &key, PreferenceValue value) = 0;
    // Stores a batch setValues() has accepted; see there. A store that keeps its values only in memory
    // stores each and is done: this does that.
    [[nodiscard]] virtual QCoro::Task<> storeAll(QList<PreferenceWrite> writes);

private:
    template<typename T>
    [[nodiscard]] std::optional<T> typed(const QString &key) const;
};

inline void Preferences::setValue(const QString &key, PreferenceValue value)
{
    if (const double *real = std::get_if<double>(&value); real && !std::isfinite(*real)) {
        diag(u"Preferences", u"Not storing \"" % key % u"\": " % QString::number(*real) % u" is not a finite number");
        return;
    }
    store(key, std::move(value));
}

inline bool Preferences::contains(const QString &key) const
{
    return value(key).has_value();
}

template<typename T>
std::optional<T> Preferences::typed(const QString &key) const
{
    std::optional<PreferenceValue> stored = value(key);
    if (!stored || !std::holds_alternative<T>(*stored)) {
        return std::nullopt;
    }
    return std::get<T>(std::move(*stored));
}

inline std::optional<QString> Preferences::string(const QString &key) const
{
    return typed<QString>(key);
}

inline std::optional<bool> Preferences::boolean(const QString &key) const
{
    return typed<bool>(key);
}

inline std::optional<qint64> Preferences::integer(const QString &key) const
{
    return typed<qint64>(key);
}

inline std::optional<double> Preferences::real(const QString &key) const
{
    return typed<double>(key);
}

inline std::optional<QStringList> Preferences::stringList(const QString &key) const
{
    return typed<QStringList>(key);
}

inline void Preferences::setString(const QString &key, const QString &value)
{
    setValue(key, PreferenceValue(std::in_place_type<QString>, value));
}

inline void Preferences::setBoolean(const QString &key, bool value)
{
    setValue(key, PreferenceValue(std::in_place_type<bool>, value));
}

inline void Preferences::setInteger(const QString &key, qint64 value)
{
    setValue(key, PreferenceValue(std::in_place_type<qint64>, value));
}

inline void Preferences::setReal(const QString &key, double value)
{
    setValue(key, PreferenceValue(std::in_place_type<double>, value));
}

inline void Preferences::setStringList(const QString &key, const QStringList &value)
{
    setValue(key, PreferenceValue(std::in_place_type<QStringList>, value));
}

} // namespace bw
