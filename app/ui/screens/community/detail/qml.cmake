# The QML files and QML-facing classes of the publication's page (see app/CMakeLists.txt).
# The download of a publication: its section on the page, its sheets and its question.
list(APPEND BW_QML_FILES
  ui/screens/community/detail/DownloadSection.qml
  ui/screens/community/detail/CommunityDownloadSheets.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/detail/communitydownloadqml.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitydownload)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/detail)
