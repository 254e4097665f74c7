# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/recipe/AllergyWarningCard.qml
  ui/screens/recipe/IngredientAllergenMark.qml
  ui/screens/recipe/IngredientAmountColumn.qml
  ui/screens/recipe/IngredientLine.qml
  ui/screens/recipe/IngredientRow.qml
  ui/screens/recipe/InstructionStep.qml
  ui/screens/recipe/ListSectionCard.qml
  ui/screens/recipe/RecipeCookBar.qml
  ui/screens/recipe/RecipeIngredientsList.qml
  ui/screens/recipe/RecipeInstructionsList.qml
  ui/screens/recipe/ConversionSheet.qml
  ui/screens/recipe/CookbookPickerSheet.qml
  ui/screens/recipe/FavoriteButton.qml
  ui/screens/recipe/FontSizeSheet.qml
  ui/screens/recipe/browse/BrowseCard.qml
  ui/screens/recipe/browse/BrowseSection.qml
  ui/screens/recipe/browse/CategoriesBrowseScreen.qml
  ui/screens/recipe/browse/BrowseSectionHeader.qml
  ui/screens/recipe/browse/UncategorizedTile.qml
  ui/screens/recipe/favorites/FavoriteRecipesScreen.qml
  ui/screens/recipe/favorites/RecentRecipesScreen.qml
  ui/screens/recipe/favorites/RecipeCollectionScreen.qml
  ui/screens/recipe/HeroButton.qml
  ui/screens/recipe/HeroDiscButton.qml
  ui/screens/recipe/RecipeActionBar.qml
  ui/screens/recipe/RecipeActionsMenu.qml
  ui/screens/recipe/RecipeFactsCard.qml
  ui/screens/recipe/RecipeHeader.qml
  ui/screens/recipe/RecipeInfoBlock.qml
  ui/screens/recipe/RecipeRating.qml
  ui/screens/recipe/RecipeScreen.qml
  ui/screens/recipe/RecipeSourceLine.qml
  ui/screens/recipe/RowsGate.qml
  ui/screens/recipe/RecipeTagsDisplay.qml
  ui/screens/recipe/ScaleSheet.qml
  ui/screens/recipe/StepPhoto.qml
  ui/screens/recipe/StepRow.qml
  ui/screens/recipe/TickMark.qml
  ui/screens/recipe/TouchSection.qml
  ui/screens/recipe/list/LibraryEmptyState.qml
  ui/screens/recipe/list/RecipeContextEntries.qml
  ui/screens/recipe/list/ChoiceMenu.qml
  ui/screens/recipe/list/RecipeListCookbookSheet.qml
  ui/screens/recipe/list/RecipeListDeleteBody.qml
  ui/screens/recipe/list/RecipeListMasterPane.qml
  ui/screens/recipe/list/RecipeListRows.qml
  ui/screens/recipe/list/RecipeListScreen.qml
  ui/screens/recipe/list/RecipeListTagSheet.qml
  ui/screens/recipe/list/RecipeListTileSheet.qml
  ui/screens/recipe/list/RecipeListToolbar.qml
  ui/screens/recipe/quickaccess/QuickAccessCompactList.qml
  ui/screens/recipe/quickaccess/QuickAccessEmptyState.qml
  ui/screens/recipe/quickaccess/QuickAccessLargeCards.qml
  ui/screens/recipe/quickaccess/QuickAccessPhotoGrid.qml
  ui/screens/recipe/quickaccess/QuickAccessScreen.qml
  ui/screens/recipe/quickaccess/QuickAccessSourceBadge.qml
  ui/screens/recipe/quickaccess/QuickAccessSourceMark.qml
  ui/screens/recipe/quickaccess/QuickAccessTitle.qml
  ui/screens/recipe/uncategorized/BulkBarButton.qml
  ui/screens/recipe/uncategorized/UncategorizedBulkBar.qml
  ui/screens/recipe/uncategorized/UncategorizedRecipeRow.qml
  ui/screens/recipe/uncategorized/UncategorizedRecipesScreen.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/recipe/fontsizesheets.cpp ui/screens/recipe/fontsizesheets.h
  ui/screens/recipe/list/recipelistview.cpp ui/screens/recipe/list/recipelistview.h
  ui/screens/recipe/libraryformat.cpp ui/screens/recipe/libraryformat.h
  ui/screens/recipe/recipetypes.h
  ui/screens/recipe/recipescreenlists.cpp ui/screens/recipe/recipescreenlists.h
  ui/screens/recipe/recipescreenview.cpp ui/screens/recipe/recipescreenview.h
  ui/screens/recipe/recipetagsmodel.cpp ui/screens/recipe/recipetagsmodel.h
  ui/screens/recipe/scalesheetmodel.cpp ui/screens/recipe/scalesheetmodel.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_recipescreens brindlewick_recipescreen brindlewick_recipelist)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe/list)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES CategoriesBrowseScreen=ui/screens/recipe/browse/CategoriesBrowseScreen.qml)
list(APPEND BW_PAGES FavoriteRecipesScreen=ui/screens/recipe/favorites/FavoriteRecipesScreen.qml)
list(APPEND BW_PAGES RecentRecipesScreen=ui/screens/recipe/favorites/RecentRecipesScreen.qml)
list(APPEND BW_PAGES QuickAccessScreen=ui/screens/recipe/quickaccess/QuickAccessScreen.qml)
list(APPEND BW_PAGES RecipeScreen=ui/screens/recipe/RecipeScreen.qml)
list(APPEND BW_PAGES RecipeListScreen=ui/screens/recipe/list/RecipeListScreen.qml)
list(APPEND BW_PAGES UncategorizedRecipesScreen=ui/screens/recipe/uncategorized/UncategorizedRecipesScreen.qml)
