# The settings screen's data section: backup, restore, export and the reset (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/data/SettingsDataSection.qml
)
