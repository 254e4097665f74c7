# The QML files and QML-facing classes of a cookbook's sharing (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/screens/cookbooks/sharing/CookbookSharingSheets.qml)
list(APPEND BW_QML_SOURCES ui/screens/cookbooks/sharing/cookbooksharingtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_cookbooksharing)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/cookbooks/sharing)
