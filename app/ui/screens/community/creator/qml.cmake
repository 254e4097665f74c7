# The QML files and QML-facing classes of the creator profile (see app/CMakeLists.txt).
