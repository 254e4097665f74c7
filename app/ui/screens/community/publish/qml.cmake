# The QML files and QML-facing classes of the publish wizard (see app/CMakeLists.txt).
