#include "app/database/schemaupgrades.h"

#include "app/database/executor.h"

namespace bw {

void runSchemaUpgrades(Executor &, int)
{
    // Runs no stage: a file of an older version opens with its tables as they are. The stages that
    // bring such a file up to date belong here, oldest first.
}

} // namespace bw
