# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/theme/CustomThemeScreen.qml
  ui/screens/settings/theme/ThemePreviewCard.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/theme/customthemetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_customtheme)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/theme)
