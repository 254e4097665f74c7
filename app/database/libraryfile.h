#pragma once

#include <QString>

namespace bw {

class Clock;
class Executor;

// The number in the SQLite header's application id that marks a file as a library of this program
// ("Brwk"). A new file gets it in its creation; a file of an older release, which has none, gets it
// on its first open by this one. The schema version stays what it was.
inline constexpr qint32 libraryApplicationId = 0x4272776B;

// What a file at the library's path is, as far as reading it can tell, before anything is written.
struct LibraryFileIdentity
{
    enum class Kind {
        // Nothing in it yet (an empty or new file without tables and schema version 0): it becomes a
        // new library.
        New,
        // A library of this program that passes SQLite's quick check; marked tells whether its header
        // carries our application id already.
        Ours,
        // An SQLite file of another application: another application id, or no id and neither the
        // tables of our libraries nor an empty schema.
        Foreign,
        // Not an SQLite file, or one that fails SQLite's quick check (truncated, overwritten).
        Damaged,
    };

    Kind kind = Kind::New;
    bool marked = false;
    // Why a file is foreign or damaged, in English, for the diagnostic line; empty otherwise.
    QString reason;
    // New or Ours as far as the file shows while an unfinished transaction lies beside it: the open
    // tells again, with the quick check, once SQLite has rolled that transaction back.
    bool tellAgainAfterRecovery = false;
};

// Tells what the file at the path is without writing to it, to a journal or log beside it, or to
// its folder: through a connection that only reads, and, while a journal of an unfinished transaction
// or a write-ahead log lies beside it, from the file as it lies, since SQLite's first read would roll
// that journal back into the file, or fold that log into it at the close. A missing file is new.
[[nodiscard]] LibraryFileIdentity identifyLibraryFileAt(const QString &filePath, const Clock &clock);

// Reads the header, the schema and, for a library of ours, runs PRAGMA quick_check; writes nothing.
// A failure that is not about the file's contents (the disk, a lock) is thrown as it came.
[[nodiscard]] LibraryFileIdentity identifyLibraryFile(Executor &executor);

// Gives a library of ours that lacks the application id its id; part of the open's transaction.
void markLibraryFile(Executor &executor);

} // namespace bw
