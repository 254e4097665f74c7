# The QML files and QML-facing classes of the moderation screen (see app/CMakeLists.txt).
