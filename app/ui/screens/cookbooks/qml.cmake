# The QML files and QML-facing classes of the cookbook screens (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/cookbooks/CookbookCoverChoice.qml
  ui/screens/cookbooks/CookbookEditScreen.qml
  ui/screens/cookbooks/CookbookIsbnScreen.qml
  ui/screens/cookbooks/CookbookTile.qml
  ui/screens/cookbooks/CookbooksScreen.qml
  ui/screens/cookbooks/CookbookUpdateBadge.qml
  ui/screens/cookbooks/CookbookUpdateBanner.qml
  ui/screens/cookbooks/CookbookUpdateCheckRow.qml
  ui/screens/cookbooks/CookbookUpdateHeading.qml
  ui/screens/cookbooks/CookbookUpdateSheet.qml
  ui/screens/cookbooks/CookbookUpdateSheets.qml
  ui/screens/cookbooks/MergeCookbooksSheet.qml
  ui/screens/cookbooks/IsbnCameraView.qml
  ui/screens/cookbooks/IsbnCard.qml
  ui/screens/cookbooks/IsbnCover.qml
  ui/screens/cookbooks/IsbnIconBadge.qml
  ui/screens/cookbooks/IsbnMetaChip.qml
  ui/screens/cookbooks/IsbnNotice.qml
  ui/screens/cookbooks/IsbnWideButton.qml
)
# The update sheet is shown from the recipe list and the grid alike, so its shower is a singleton.
set_source_files_properties(ui/screens/cookbooks/CookbookUpdateSheets.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND BW_QML_SOURCES ui/screens/cookbooks/cookbooktypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_cookbookscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/cookbooks)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES CookbooksScreen=ui/screens/cookbooks/CookbooksScreen.qml)
list(APPEND BW_PAGES CookbookIsbnScreen=ui/screens/cookbooks/CookbookIsbnScreen.qml)
list(APPEND BW_PAGES CookbookEditScreen=ui/screens/cookbooks/CookbookEditScreen.qml)
