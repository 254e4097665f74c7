#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace bw {

class LibraryCheck;

// The screen that says the library could not be read, as App.unreadableLibrary: whether it is shown,
// which file it is and why, and its two ways out: move the file aside and start a new library, or quit.
// The root makes the one instance. The screen covers the window, above every page, from the moment the
// library's check finds its file another application's or damaged until a new library has started; no
// page, link or shortcut gets past it meanwhile.
class LibraryUnreadableViewModel final : public QObject
{
    Q_OBJECT
    // The screen covers the window.
    Q_PROPERTY(bool shown READ isShown NOTIFY changed FINAL)
    // The library's file, as the screen names it.
    Q_PROPERTY(QString filePath READ filePath CONSTANT FINAL)
    // The file is another application's rather than damaged.
    Q_PROPERTY(bool foreign READ isForeign NOTIFY changed FINAL)
    // The file is being moved aside and the new library opened; both buttons wait.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed FINAL)
    // The last try to move the file aside failed; the file is where it was.
    Q_PROPERTY(bool moveFailed READ moveFailed NOTIFY changed FINAL)

public:
    // The check must outlive the model.
    explicit LibraryUnreadableViewModel(LibraryCheck &library, QObject *parent = nullptr);

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] bool isForeign() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool moveFailed() const;

    // Moves the file aside and starts a new library; once it has, newLibraryStarted comes and the screen
    // goes away.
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
    bool m_busy = false;
    bool m_moveFailed = false;
};

} // namespace bw
