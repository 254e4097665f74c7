#pragma once

namespace bw {

class Executor;

// Brings a file from an older schema version (1 to 12) to the current one: each stage runs when the
// version is below its number. It runs inside the open's transaction, so a stage that fails leaves
// the file as it was and the next open tries again; only the starter links, which the file does
// not need, are skipped when writing them fails.
void runSchemaUpgrades(Executor &executor, int fromVersion);

} // namespace bw
