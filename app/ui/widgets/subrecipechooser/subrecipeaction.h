#pragma once

namespace bw {

// What the sub-recipe chooser is asked before: the action chooses its texts and, for delete, the usage
// counts and warning colours.
enum class SubRecipeAction { Copy, Move, Delete, Publish, Download };

} // namespace bw
