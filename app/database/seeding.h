#pragma once

namespace bw {

class Executor;

// Writes the default rows of SeededDefaults: the cookbook "starter", the built-in tags (only into an
// empty tags table), the recipe categories, the aisles and the shopping list "list_default". Every
// insert is ignored when its id exists, so an edited default stays as the user left it. Runs in the
// caller's transaction: the creation of a new file, and the end of both library wipes.
void seedDefaultData(Executor &executor);

} // namespace bw
