# The QML files and QML-facing classes of the moderation screen (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/admin/AdminModerationScreen.qml
  ui/screens/admin/StatChip.qml
  ui/screens/admin/PendingPubCard.qml
  ui/screens/admin/PendingReportCard.qml
  ui/screens/admin/PendingFlagCard.qml
  ui/screens/admin/PendingAccountReportCard.qml
  ui/screens/admin/ModerationCardButtons.qml
  ui/screens/admin/ModerationCardFrame.qml
  ui/screens/admin/ModerationConfirmDialog.qml
)
list(APPEND BW_QML_SOURCES ui/screens/admin/moderationtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_moderation)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/admin)
