#pragma once

#include <QString>

#include <exception>

namespace bw {

// The text of a failure that the editor and its link picker show after their own words: the
// exception's message, or "unknown error" for a throw of anything else.
[[nodiscard]] QString editorFailureText(const std::exception_ptr &failure);

} // namespace bw
