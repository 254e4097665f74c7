# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/pantry/AllCookbooksMark.qml
  ui/screens/pantry/CommonIngredientsButton.qml
  ui/screens/pantry/CommonIngredientsSheet.qml
  ui/screens/pantry/PantryBasicsEditor.qml
  ui/screens/pantry/PantryChip.qml
  ui/screens/pantry/PantryCookingScreen.qml
  ui/screens/pantry/PantryEmptyView.qml
  ui/screens/pantry/PantryMatchTile.qml
  ui/screens/pantry/PantryMenuChip.qml
  ui/screens/pantry/PantryOnHandSection.qml
  ui/screens/pantry/PantryQuickAdd.qml
  ui/screens/pantry/PantryRow.qml
  ui/screens/pantry/PantryScreen.qml
  ui/screens/pantry/PantrySheet.qml
  ui/screens/pantry/PantryStillHaveCard.qml
  ui/screens/pantry/PantryTextButton.qml
)
list(APPEND BW_QML_SOURCES ui/screens/pantry/pantrytypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_pantryscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/pantry)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES PantryScreen=ui/screens/pantry/PantryScreen.qml PantryCookingScreen=ui/screens/pantry/PantryCookingScreen.qml)
