#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace bw {

class AppDatabase;
class Clock;

// Whether the library file can be used, as the open of the database finds it: the database refuses
// another application's SQLite file and a damaged one without writing to it, and this object tells the
// rest of the program so, and moves such a file aside on the user's word. Lives on the UI thread.
class LibraryCheck final : public QObject
{
    Q_OBJECT

public:
    enum class State {
        // Nobody asked yet.
        Unchecked,
        // The first job, which opens the file, is on its way.
        Checking,
        // The file opened: a new library or one of ours, maybe only to read.
        Readable,
        // The file is another application's or damaged; nothing was written to it.
        Unreadable,
    };

    // The database and the clock must outlive the check.
    LibraryCheck(AppDatabase &database, const Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] State state() const;
    // The library's file, as the screen names it.
    [[nodiscard]] QString filePath() const;
    // While unreadable: whether the file is another application's rather than damaged.
    [[nodiscard]] bool isForeign() const;
    // While readable: whether the library is open only to read, since its file or folder cannot be
    // written or the disk was too full for the open's own writes. The database says so to the user
    // (AppDatabase::writeRefused); start-up leaves out its own writes then.
    [[nodiscard]] bool isReadOnly() const;

    // Opens the library if it is not open yet and gives what came of it. An open that fails for
    // another reason (the disk, a lock) leaves the state unchecked, so a later call tries again.
    QCoro::Task<State> check();

    // While unreadable: renames the file, and the files SQLite keeps beside it, to
    // "<file>.unreadable-<UTC time>", then opens a new library at the path and has every watched query
    // read again. Gives the new name of the old file; empty, with a diagnostic line and the state
    // unchanged, when the file could not be moved or the new library not opened. Deletes nothing.
    QCoro::Task<QString> moveAsideAndStartNew();

Q_SIGNALS:
    void stateChanged();

private:
    void setState(State state);

    AppDatabase &m_database;
    const Clock &m_clock;
    State m_state = State::Unchecked;
    bool m_foreign = false;
    bool m_readOnly = false;
};

} // namespace bw
