#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringView>

namespace bw {

class LibraryCheck;
class Router;

// The screen that says the library could not be read, as App.unreadableLibrary: which file it is and
// why, and its two ways out: move the file aside and start a new library, or quit. The root makes the
// one instance; the start-up replaces every page with the screen when the library's file is another
// application's or damaged.
class LibraryUnreadableViewModel final : public QObject
{
    Q_OBJECT
    // The library's file, as the screen names it.
    Q_PROPERTY(QString filePath READ filePath CONSTANT FINAL)
    // The file is another application's rather than damaged.
    Q_PROPERTY(bool foreign READ isForeign NOTIFY changed FINAL)
    // The file is being moved aside and the new library opened; both buttons wait.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed FINAL)
    // The last try to move the file aside failed; the file is where it was.
    Q_PROPERTY(bool moveFailed READ moveFailed NOTIFY changed FINAL)

public:
    // The screen's route on the root navigator.
    static constexpr QStringView location = u"/library-unreadable";

    // Both must outlive the model.
    LibraryUnreadableViewModel(LibraryCheck &library, Router &router, QObject *parent = nullptr);

    [[nodiscard]] QString filePath() const;
    [[nodiscard]] bool isForeign() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool moveFailed() const;

    // Replaces every page with the screen.
    void show();

    // Moves the file aside and starts a new library; once it has, newLibraryStarted comes and the router
    // goes home.
    Q_INVOKABLE void startNewLibrary();
    // Ends the program; the file stays as it is.
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void changed();
    // The new library is open; the old file is kept under this name, in the same folder.
    void newLibraryStarted(const QString &oldFileName);

private:
    QCoro::Task<> moveAside();

    LibraryCheck &m_library;
    Router &m_router;
    bool m_busy = false;
    bool m_moveFailed = false;
};

} // namespace bw
