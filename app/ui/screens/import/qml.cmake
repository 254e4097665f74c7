# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/import/importtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_import_guides)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/import)
