# The QML-facing classes of the my-publications screen's state (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/community/publications/mypublicationstypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_mypublications)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/publications)
# The QML files and QML-facing classes of the my-publications screen (see app/CMakeLists.txt).




# The my-publications screen, its controls, its edit page and its dialogs.
list(APPEND BW_QML_FILES
  ui/screens/community/publications/CommunityMyPublicationsScreen.qml
  ui/screens/community/publications/PublicationCard.qml
  ui/screens/community/publications/StatsStrip.qml
  ui/screens/community/publications/StateChip.qml
  ui/screens/community/publications/ChangedChip.qml
  ui/screens/community/publications/CheckingLine.qml
  ui/screens/community/publications/UpdateAllBar.qml
  ui/screens/community/publications/UpdateAllPanel.qml
  ui/screens/community/publications/UploadProgressBanner.qml
  ui/screens/community/publications/PublicationButton.qml
  ui/screens/community/publications/PublicationPill.qml
  ui/screens/community/publications/PublicationEditPage.qml
  ui/screens/community/publications/PublicationDialog.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/publications/publicationsqml.cpp ui/screens/community/publications/publicationsqml.h)
list(APPEND BW_QML_LIBRARIES brindlewick_mypublicationscontrols)
# The router's page of the user's own publications (screen name=QML file).
list(APPEND BW_PAGES CommunityMyPublicationsScreen=ui/screens/community/publications/CommunityMyPublicationsScreen.qml)
