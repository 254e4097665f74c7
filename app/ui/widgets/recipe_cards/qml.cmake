# The QML files and QML-facing classes of the recipe cards (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/recipe_cards/ClampedTitle.qml
  ui/widgets/recipe_cards/CornerMask.qml
  ui/widgets/recipe_cards/ImageIconButton.qml
  ui/widgets/recipe_cards/RecipeCardBadge.qml
  ui/widgets/recipe_cards/RecipeCardGrid.qml
  ui/widgets/recipe_cards/RecipeGridCard.qml
  ui/widgets/recipe_cards/RecipeListRow.qml
  ui/widgets/recipe_cards/SelectionDot.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/recipe_cards/recipecardsqml.cpp ui/widgets/recipe_cards/recipecardsqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipe_cards)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_cards)
