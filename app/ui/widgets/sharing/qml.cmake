# The QML files and QML-facing classes of sharing: the members' avatars, the share and link sheets'
# bodies and the share facility's anchor (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/sharing/AvatarStack.qml
  ui/widgets/sharing/LinkSheetBody.qml
  ui/widgets/sharing/MemberAvatar.qml
  ui/widgets/sharing/ShareSheetBody.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/sharing/avatarstackmodel.cpp ui/widgets/sharing/avatarstackmodel.h
  ui/widgets/sharing/shareanchor.cpp ui/widgets/sharing/shareanchor.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/sharing)
list(APPEND BW_QML_LIBRARIES brindlewick_sharing_widgets)
