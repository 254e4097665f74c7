#pragma once

#include <QtCore/qobjectdefs.h>

namespace bw {

// The value lists of the library screens' state.
namespace LibraryEnums {
Q_NAMESPACE

// How large the recipe cards of the recipe list and of quick access are.
enum class ViewSize { Small, Medium, Large };
Q_ENUM_NS(ViewSize)

// The recipe list's sort orders.
enum class RecipeSortMode { AToZ, ZToA, Newest, Oldest, Rating, Quickest, Favorites };
Q_ENUM_NS(RecipeSortMode)

// Quick access's sort orders; priority puts planned recipes first, then pinned, then recent.
enum class QuickAccessSortMode { Priority, AToZ, ZToA, Newest, Oldest };
Q_ENUM_NS(QuickAccessSortMode)

// Which quick access items are shown.
enum class QuickAccessFilter { All, MealPlan, Pinned, Recent };
Q_ENUM_NS(QuickAccessFilter)

// Where a quick access item comes from: planned for today, pinned or recently viewed.
enum class ItemSource { MealPlan, Pinned, Recent };
Q_ENUM_NS(ItemSource)

// Whether browsing groups by course or by category.
enum class BrowseMode { Courses, Categories };
Q_ENUM_NS(BrowseMode)

} // namespace LibraryEnums

using LibraryEnums::BrowseMode;
using LibraryEnums::ItemSource;
using LibraryEnums::QuickAccessFilter;
using LibraryEnums::QuickAccessSortMode;
using LibraryEnums::RecipeSortMode;
using LibraryEnums::ViewSize;

} // namespace bw
