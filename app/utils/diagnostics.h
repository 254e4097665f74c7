#pragma once

#include <QString>
#include <QStringView>

namespace bw {

// Writes one diagnostic line "[component] message" to the debug output, without a level.
// The message is written as it is: line breaks inside it are the caller's choice (an uncaught error
// carries its stack trace on the following lines).
void diag(QStringView component, const QString &message);

} // namespace bw
