# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/import/ImportPreviewCard.qml
  ui/screens/import/ImportPreviewScreen.qml
  ui/screens/import/ImportRenameDialog.qml
  ui/screens/import/ImportSectionTitle.qml
)
list(APPEND BW_QML_SOURCES ui/screens/import/importtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_importscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import)
