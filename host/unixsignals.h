#pragma once

class QCoreApplication;

namespace bw::host {

// A session logout or `kill` sends SIGTERM, a terminal Ctrl+C sends SIGINT: both close the application
// the way closing its window does, so the event loop unwinds and everything is saved and disposed.
void quitOnTerminationSignals(QCoreApplication &application);

} // namespace bw::host
