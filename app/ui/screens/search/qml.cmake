# The QML files and QML-facing classes of the search screen (see app/CMakeLists.txt).
list(APPEND BW_QML_LIBRARIES brindlewick_searchscreens)
