#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace bw {

// Runs a step that nobody awaits: a failure it ends with is reported as uncaught (see reportUncaught)
// with where it surfaced, instead of being lost with the task; a write the library refused, which the
// library's banner tells, is written as a plain diagnostic line.
QCoro::Task<> reportingFailureAsUncaught(QCoro::Task<> step, QString where);

} // namespace bw
