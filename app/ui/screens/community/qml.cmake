# The QML files and QML-facing classes of the community feed (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/community/CommunityScreen.qml
  ui/screens/community/CommunityFilterSheet.qml
  ui/screens/community/CommunityWideHeader.qml
  ui/screens/community/CommunitySortChip.qml
  ui/screens/community/CommunityActiveFilterChip.qml
  ui/screens/community/CommunityFilterCheckbox.qml
  ui/screens/community/CommunityFeedStates.qml
)
# The cookbook chooser of a community recipe's save.
list(APPEND BW_QML_FILES ui/screens/community/CommunitySaveChooserSheet.qml)
list(APPEND BW_QML_SOURCES ui/screens/community/communitytypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communityscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community)
# The router's page of the feed (screen name=QML file).
list(APPEND BW_PAGES CommunityScreen=ui/screens/community/CommunityScreen.qml)
