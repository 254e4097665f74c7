# The QML files and QML-facing classes of the publication's page (see app/CMakeLists.txt).
