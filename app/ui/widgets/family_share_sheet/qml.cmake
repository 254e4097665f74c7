# The QML files and QML-facing classes of the family share sheet and the leave question of shared
# cookbooks (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/family_share_sheet/FamilyShareSheetHost.qml
  ui/widgets/family_share_sheet/LeaveCookbookDialog.qml
  ui/widgets/family_share_sheet/ResourceShareSheet.qml
  ui/widgets/family_share_sheet/ResourceShareSheetContent.qml
  ui/widgets/family_share_sheet/SharePermissionMenu.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/family_share_sheet/familysharesheetqmltypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_family_share_sheet)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/family_share_sheet)
