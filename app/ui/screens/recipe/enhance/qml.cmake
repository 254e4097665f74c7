# The QML files and QML-facing classes of the enhance screen (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/recipe/enhance/RecipeEnhanceScreen.qml
  ui/screens/recipe/enhance/EnhanceCompareRow.qml
  ui/screens/recipe/enhance/EnhanceSectionTitle.qml
  ui/screens/recipe/enhance/EnhanceStepCard.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/recipe/enhance/enhancetypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_recipeenhancescreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe/enhance)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES RecipeEnhanceScreen=ui/screens/recipe/enhance/RecipeEnhanceScreen.qml)
