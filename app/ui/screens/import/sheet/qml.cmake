# The QML files and QML-facing classes of the add-recipe chooser and sheets (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/import/sheet/AddRecipeChooser.qml
  ui/screens/import/sheet/AddRecipeDialogs.qml
  ui/screens/import/sheet/AddRecipeOptionCard.qml
  ui/screens/import/sheet/ImportMiniLink.qml
  ui/screens/import/sheet/ImportOptionTile.qml
  ui/screens/import/sheet/ImportPreviewPage.qml
  ui/screens/import/sheet/ImportRecipeSheet.qml
  ui/screens/import/sheet/TextInputSheet.qml
)
list(APPEND BW_QML_SOURCES ui/screens/import/sheet/newrecipetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_new_recipe_dialog)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/sheet)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES ImportPreviewScreen=ui/screens/import/sheet/ImportPreviewPage.qml)
