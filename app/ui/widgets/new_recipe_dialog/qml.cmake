# The QML files and QML-facing classes of the add-recipe chooser and sheets (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/new_recipe_dialog/AddRecipeChooser.qml
  ui/widgets/new_recipe_dialog/AddRecipeDialogs.qml
  ui/widgets/new_recipe_dialog/AddRecipeOptionCard.qml
  ui/widgets/new_recipe_dialog/ImportMiniLink.qml
  ui/widgets/new_recipe_dialog/ImportOptionTile.qml
  ui/widgets/new_recipe_dialog/ImportPreviewPage.qml
  ui/widgets/new_recipe_dialog/ImportRecipeSheet.qml
  ui/widgets/new_recipe_dialog/TextInputSheet.qml
)
list(APPEND BW_QML_SOURCES ui/widgets/new_recipe_dialog/newrecipetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_new_recipe_dialog)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/new_recipe_dialog)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES ImportPreviewScreen=ui/widgets/new_recipe_dialog/ImportPreviewPage.qml)
