# The QML files and QML-facing classes of the search screen (see app/CMakeLists.txt).
list(APPEND BW_QML_LIBRARIES brindlewick_searchscreens)
list(APPEND BW_QML_FILES
  ui/screens/search/SearchBulkAction.qml
  ui/screens/search/SearchNoResults.qml
  ui/screens/search/SearchPrompt.qml
  ui/screens/search/SearchRecentList.qml
  ui/screens/search/SearchResultPhoto.qml
  ui/screens/search/SearchResultRow.qml
)
