# The QML files and QML-facing classes of the recipe cards (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/recipecards/ClampedTitle.qml
  ui/widgets/recipecards/CornerMask.qml
  ui/widgets/recipecards/ImageIconButton.qml
  ui/widgets/recipecards/RecipeCardBadge.qml
  ui/widgets/recipecards/RecipeCardGrid.qml
  ui/widgets/recipecards/RecipeGridCard.qml
  ui/widgets/recipecards/RecipeListRow.qml
  ui/widgets/recipecards/SelectionDot.qml
  ui/widgets/recipecards/ViewPaging.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/recipecards/recipecardsqml.cpp ui/widgets/recipecards/recipecardsqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipecards)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_cards)
