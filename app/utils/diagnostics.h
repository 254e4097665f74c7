#pragma once

#include <exception>

#include <QString>
#include <QStringView>

namespace bw {

// Writes one diagnostic line "[component] message" to the debug output, without a level.
// The message is written as it is: line breaks inside it are the caller's choice (an uncaught error
// carries its stack trace on the following lines).
void diag(QStringView component, const QString &message);

// Writes one diagnostic line exactly as given, without a "[component] " prefix: for the lines whose
// whole text is fixed, such as the nutrition calculator's.
void diagLine(const QString &line);

// The text of a caught failure: the exception's message, or `otherwise` for a throw of anything else.
[[nodiscard]] QString exceptionText(const std::exception_ptr &failure, const QString &otherwise = QStringLiteral("unknown error"));

} // namespace bw
