# The QML-facing classes of the my-publications screen's state (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/community/publications/mypublicationstypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_mypublications)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/publications)
# The QML files and QML-facing classes of the my-publications screen (see app/CMakeLists.txt).
