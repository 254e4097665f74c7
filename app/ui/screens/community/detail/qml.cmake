# The QML files and QML-facing classes of the publication's page (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/community/detail/CommunityDetailScreen.qml
  ui/screens/community/detail/CommunityReportSheet.qml
  ui/screens/community/detail/CommunityEditSheet.qml
  ui/screens/community/detail/RatingSection.qml
  ui/screens/community/detail/DetailTagChips.qml
  ui/screens/community/detail/RecipePreviewCard.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/detail/communitydetailtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitydetail)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/detail)
# The router's page of a publication (screen name=QML file).
list(APPEND BW_PAGES CommunityDetailScreen=ui/screens/community/detail/CommunityDetailScreen.qml)
# The download of a publication: its section on the page, its sheets and its question.
list(APPEND BW_QML_FILES
  ui/screens/community/detail/DownloadSection.qml
  ui/screens/community/detail/CommunityDownloadSheets.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/detail/communitydownloadqml.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitydownload)
