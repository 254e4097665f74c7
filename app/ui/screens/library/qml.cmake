# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/screens/library/LibraryUnreadableScreen.qml)
list(APPEND BW_QML_SOURCES ui/screens/library/librarytypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_library_screen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/library)
