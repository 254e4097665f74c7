# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/home/hometypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_home)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/home)
