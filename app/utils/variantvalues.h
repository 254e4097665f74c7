#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace bw {

// What QML hands over as undefined or null is no value; anything else that reads as a number is one.
[[nodiscard]] inline std::optional<int> optionalInt(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Undefined or null is no text; anything else is its text form.
[[nodiscard]] inline std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace bw
