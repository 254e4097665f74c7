# The QML file and QML-facing class of the family invite sheet (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/widgets/family_invite_sheet/FamilyInviteSheet.qml ui/widgets/family_invite_sheet/FamilyInviteSheetHost.qml)
list(APPEND BW_QML_SOURCES ui/widgets/family_invite_sheet/familyinvitesheettypes.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/family_invite_sheet)
list(APPEND BW_QML_LIBRARIES brindlewick_family_invite_sheet)
