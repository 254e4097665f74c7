# The QML files and QML-facing classes of the full community recipe and its loader (see app/CMakeLists.txt).
