# The QML files and QML-facing classes of the search screen (see app/CMakeLists.txt).
list(APPEND BW_QML_LIBRARIES brindlewick_searchscreens)
list(APPEND BW_QML_FILES
  ui/screens/search/SearchBulkAction.qml
  ui/screens/search/SearchNoResults.qml
  ui/screens/search/SearchPrompt.qml
  ui/screens/search/SearchRecentList.qml
  ui/screens/search/SearchResultPhoto.qml
  ui/screens/search/SearchResultRow.qml
  ui/screens/search/SearchScreen.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/search/searchscreenview.cpp ui/screens/search/searchscreenview.h
  ui/screens/search/searchtypes.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/search)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES SearchScreen=ui/screens/search/SearchScreen.qml)
