# The QML files and QML-facing classes of the creator profile (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/community/creator/CreatorProfileScreen.qml
  ui/screens/community/creator/AccountReportSheet.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/creator/creatorprofiletypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_creatorprofile)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/creator)
# The router's page of a creator (screen name=QML file).
list(APPEND BW_PAGES CreatorProfileScreen=ui/screens/community/creator/CreatorProfileScreen.qml)
