#pragma once

#include <QStringView>

#include <span>

namespace bw {

class Executor;

// The eleven secondary indexes that the upgrade to version 5 creates, as its statements, in the order
// in which it runs them. They serve speed only: no statement names one and no result depends on one.
[[nodiscard]] std::span<const QStringView> upgradeIndexStatements();

// The indexes the library's lists and searches need beyond those eleven, outside the typed tables
// and equally free to be missing.
[[nodiscard]] std::span<const QStringView> libraryIndexStatements();

// Creates every secondary index that is missing (both lists above), so that a file has the same
// indexes whether it was created or upgraded, and whichever release made it. Run inside the open's
// transaction; an index that exists already costs one lookup.
void ensureSecondaryIndexes(Executor &executor);

} // namespace bw
