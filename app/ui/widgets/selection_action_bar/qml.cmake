# The QML files and QML-facing classes of the selection bar (see app/CMakeLists.txt).
list(APPEND BW_QML_LIBRARIES brindlewick_selection_bar)
