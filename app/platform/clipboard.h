#pragma once

#include <QString>

#include <optional>

namespace bw {

// The system's clipboard, as plain text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // The clipboard's text, or nothing when it holds none.
    [[nodiscard]] virtual std::optional<QString> text() const = 0;
    virtual void setText(const QString &text) = 0;
};

} // namespace bw
