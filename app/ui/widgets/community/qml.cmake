# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
