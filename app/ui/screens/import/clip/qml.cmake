# The QML files and QML-facing classes of the clip import screen (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/import/clip/ClipImportScreen.qml
  ui/screens/import/clip/ScanCookbookPicker.qml
)
list(APPEND BW_QML_SOURCES ui/screens/import/clip/cliptypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_clip_import)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import/clip)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES ClipImportScreen=ui/screens/import/clip/ClipImportScreen.qml)
