# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/recipe/FontSizeSheet.qml
  ui/screens/recipe/list/LibraryEmptyState.qml
  ui/screens/recipe/quickaccess/QuickAccessEmptyState.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/recipe/fontsizesheets.cpp ui/screens/recipe/fontsizesheets.h
  ui/screens/recipe/recipetypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_recipescreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe)
