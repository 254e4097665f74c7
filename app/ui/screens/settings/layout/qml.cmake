# The ingredient layout screen of "/settings/ingredient-layout" (see app/CMakeLists.txt); its model reads
# the shell's settings and compiles with the module.
list(APPEND BW_QML_FILES
  ui/screens/settings/layout/IngredientLayoutSettingsScreen.qml
  ui/screens/settings/layout/LayoutOptionCard.qml
  ui/screens/settings/layout/LayoutSampleLine.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/layout/ingredientlayoutmodel.cpp ui/screens/settings/layout/ingredientlayoutmodel.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/layout)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES IngredientLayoutSettingsScreen=ui/screens/settings/layout/IngredientLayoutSettingsScreen.qml)
