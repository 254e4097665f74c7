/*
 * Describes the steps table as one macro list of columns and declares its record type from it.
 * Headings and real steps share the table and the sort_order sequence, so code that numbers or
 * counts steps has to leave the headings out: a heading followed by two steps is three rows but
 * two steps.
 */
#pragma once

#include "app/database/record.h"

// The instruction steps of the recipes, ordered by sort_order within a recipe. A row whose notes are
// exactly "__header__" is a group heading, its text in instruction.
#define BW_STEPS_COLUMNS(X)                                                                                                                                    \
    X(id, Id, Text, NotNull, u"id")                                                                                                                            \
    X(recipeId, RecipeId, Text, NotNull, u"recipe_id")                                                                                                         \
    X(sortOrder, SortOrder, Integer, NotNull, u"sort_order")                                                                                                   \
    X(instruction, Instruction, Text, NotNull, u"instruction")                                                                                                 \
    X(durationMinutes, DurationMinutes, Integer, Nullable, u"duration_minutes")                                                                                \
    X(imagePath, ImagePath, Text, Nullable, u"image_path")                                                                                                     \
    X(imageServerPath, ImageServerPath, Text, Nullable, u"image_server_path")                                                                                  \
    X(notes, Notes, Text, Nullable, u"notes")

namespace bw {

// sort_order is NotNull with no default, so whoever inserts a step must number it. The key is id
// alone, so two rows of a recipe may hold the same number, for instance midway through a swap.
BW_DECLARE_TABLE(Step, Steps, u"steps", BW_STEPS_COLUMNS, WithRowId, u"id");

} // namespace bw

BW_DECLARE_TABLE_TYPEINFO(Step, Steps);
