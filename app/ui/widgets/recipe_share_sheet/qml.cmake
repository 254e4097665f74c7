# The QML files and QML-facing classes of the recipe share sheet (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/recipe_share_sheet/RecipeShareSheet.qml
  ui/widgets/recipe_share_sheet/RecipeShareSheetHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/recipe_share_sheet/recipesharesheetqmltypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_share_sheet)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipe_share_sheet)
