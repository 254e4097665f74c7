#pragma once

#include <QString>

namespace bw {

// The text of the exception being handled; call it only inside a catch block.
[[nodiscard]] QString currentExceptionText();

// Writes an error that nothing else handled as one report: "[Uncaught] ", the error, a line break and
// where it surfaced. C++ unwinds the stack before a handler sees the error, so the place it surfaced
// stands in for the stack trace.
void reportUncaught(const QString &error, const QString &where);

} // namespace bw
