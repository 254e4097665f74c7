# The about screen of "/about" and its licence page (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/about/AboutScreen.qml
  ui/screens/settings/about/AboutCard.qml
  ui/screens/settings/about/AboutTile.qml
  ui/screens/settings/about/LicenceRow.qml
  ui/screens/settings/about/LicencesPage.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/about/abouttypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_aboutscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/about)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES AboutScreen=ui/screens/settings/about/AboutScreen.qml)
