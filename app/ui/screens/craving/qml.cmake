# The QML files and QML-facing classes of the craving wizard (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/craving/CravingCategoryChip.qml
  ui/screens/craving/CravingFilterChip.qml
  ui/screens/craving/CravingMoodTile.qml
  ui/screens/craving/CravingResultCard.qml
  ui/screens/craving/CravingScreen.qml
  ui/screens/craving/CravingSourceCard.qml
  ui/screens/craving/CravingStepBar.qml
)
list(APPEND BW_QML_SOURCES ui/screens/craving/cravingtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_cravingscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/craving)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES CravingScreen=ui/screens/craving/CravingScreen.qml)
