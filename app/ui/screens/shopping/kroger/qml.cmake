# The QML files and QML-facing classes of the grocery callback page (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/screens/shopping/kroger/KrogerCallbackScreen.qml)
list(APPEND BW_QML_SOURCES ui/screens/shopping/kroger/krogertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_kroger_callback)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/shopping/kroger)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES KrogerCallbackScreen=ui/screens/shopping/kroger/KrogerCallbackScreen.qml)
