#pragma once

#include <QString>

// The emoji that a new custom course or category is stored with, from its name.
namespace bw::pickers {

// Lower-cases and trims the name, then answers the emoji of a keyword it equals, else of the first
// keyword in the table's order that it contains or that contains it, else 🏷️. Never fails.
[[nodiscard]] QString suggestedEmoji(const QString &name);

} // namespace bw::pickers
