# The QML files and QML-facing classes of the join-with-link dialog (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/join_with_link_dialog/JoinWithLinkDialog.qml
  ui/widgets/join_with_link_dialog/JoinWithLinkDialogHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/join_with_link_dialog/joinwithlinkdialogtypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_join_with_link_dialog)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/join_with_link_dialog)
