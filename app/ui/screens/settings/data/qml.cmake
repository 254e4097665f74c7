# The settings screen's data section: backup, restore, export and the reset (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/data/AllDataWarningDialog.qml
  ui/screens/settings/data/DangerButton.qml
  ui/screens/settings/data/DataCheckRow.qml
  ui/screens/settings/data/ExportOptionsSheet.qml
  ui/screens/settings/data/ImportOptionsSheet.qml
  ui/screens/settings/data/ResetChoiceDialog.qml
  ui/screens/settings/data/ResetOptionTile.qml
  ui/screens/settings/data/ResetProgressDialog.qml
  ui/screens/settings/data/RestoreDefaultsDialog.qml
  ui/screens/settings/data/SettingsDataSection.qml
  ui/screens/settings/data/TypeDeleteDialog.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/data/settingsdatatypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_settingsdata)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/data)
