#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace bw {

class Clock;
class Router;

// The system back action of the shell (the mouse's back button, the Back key). In the narrow layouts
// it steps back through the shell's pages, then returns home (homeLocation()), and there a second back
// within two seconds of the first closes the application.
class SystemBackHandler final : public QObject
{
    Q_OBJECT

public:
    // How long after a first back on the home screen a second one closes the application.
    static constexpr qint64 exitWindowMs = 2000;

    // The clock must outlive the handler.
    explicit SystemBackHandler(const Clock &clock, QObject *parent = nullptr);

    void setRouter(Router *router);

    // A back in the narrow layouts, where path is the path the shell shows: pops the top page when
    // there is one; at home arms the exit (exitHintRequested) or, while armed, asks to close
    // (exitRequested); elsewhere returns home (returningHome, then the go). Pops and the return ask
    // the unsaved-editor guard first; nothing happens while the router's back guard refuses.
    QCoro::Task<> handleNarrowBack(QString path);
    // A back in the desktop layout: pops the top page once the unsaved-editor guard agrees.
    QCoro::Task<> handleWideBack();

    // True from a first back at home for exitWindowMs, until cancelled or used.
    [[nodiscard]] bool isExitArmed() const;
    void cancelExit();

Q_SIGNALS:
    // Show the hint that a second back closes the application, for durationMs.
    void exitHintRequested(int durationMs);
    // Dismiss the hint and close the application.
    void exitRequested();
    // Just before the go home: the narrow layouts select home's tab.
    void returningHome();

private:
    const Clock &m_clock;
    QPointer<Router> m_router;
    std::optional<qint64> m_exitArmedAtMs;
};

} // namespace bw
