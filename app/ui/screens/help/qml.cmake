# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/help/HelpHeroCard.qml
  ui/screens/help/HelpSupportScreen.qml
  ui/screens/help/HelpTouchList.qml
  ui/screens/help/HelpWideList.qml
  ui/screens/help/SupportCard.qml
)
list(APPEND BW_QML_SOURCES ui/screens/help/helptypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_help)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/help)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES HelpSupportScreen=ui/screens/help/HelpSupportScreen.qml)
