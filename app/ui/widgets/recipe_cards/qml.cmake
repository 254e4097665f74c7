# The QML files and QML-facing classes of the recipe cards (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES
  ui/widgets/recipe_cards/recipecardsqml.cpp ui/widgets/recipe_cards/recipecardsqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipe_cards)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_cards)
