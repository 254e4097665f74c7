#pragma once

#include "app/database/column.h"
#include "app/database/connection.h"

#include <array>
#include <memory>

namespace bw {

class Clock;
class Executor;

// The schema version this release creates and upgrades to; SQLite's user_version holds it.
inline constexpr int currentSchemaVersion = 13;

// The 17 typed tables, in the order in which a new file creates them.
[[nodiscard]] const std::array<const TableInfo *, 17> &allSchemaEntities();

// The creation step of a new file: every table in order, then the seed rows.
void createSchema(Executor &executor);

[[nodiscard]] int storedSchemaVersion(Executor &executor);

// Everything an open does before the first job's statement, as one transaction: creates a new file
// (stored version 0) or upgrades an older one (1 to 12), ensures the journal tables and the secondary
// indexes (indexes.h), marks the file with the library's application id when it lacks it, and stores the
// current version when it was lower. A file of a newer release runs no stage and keeps its version.
// When any step fails the transaction rolls back, so the file stays as it was.
void prepareSchema(Executor &executor);

// Opens the file (creating it and its folder when missing), makes sure it is a new file or a library
// of ours that passes SQLite's quick check, and prepares its schema; the connection is ready for jobs.
// Throws DatabaseError when any of it fails: ForeignFile or DamagedFile, with nothing written, when the
// file is not one to prepare.
[[nodiscard]] std::unique_ptr<Connection> openDatabase(const QString &filePath, const Clock &clock, StatementObserver observer = {});

} // namespace bw
