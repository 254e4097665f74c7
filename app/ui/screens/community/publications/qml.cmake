# The QML files and QML-facing classes of the my-publications screen (see app/CMakeLists.txt).
