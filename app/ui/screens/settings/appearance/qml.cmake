# The appearance screen: the theme mode, the colour theme grid and the preview (see app/CMakeLists.txt).
# Its model is also the settings list's theme pickers'.
list(APPEND BW_QML_FILES
  ui/screens/settings/appearance/AppearanceScreen.qml
  ui/screens/settings/appearance/ColorThemeCard.qml
  ui/screens/settings/appearance/ThemeCardFrame.qml
  ui/screens/settings/appearance/ThemeModeSelector.qml
  ui/screens/settings/appearance/ThemePickerSheet.qml
  ui/screens/settings/appearance/ThemePreview.qml
  ui/screens/settings/appearance/ThemeEditorOpener.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/settings/appearance/appearancemodel.cpp ui/screens/settings/appearance/appearancemodel.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_appearancescreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/appearance)
list(APPEND BW_PAGES AppearanceScreen=ui/screens/settings/appearance/AppearanceScreen.qml)
