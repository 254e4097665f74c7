# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/shell/palette/CommandPaletteHost.qml
  ui/shell/palette/CommandPaletteOverlay.qml
  ui/shell/palette/Keycap.qml
  ui/shell/palette/OverlayBackdrop.qml
  ui/shell/palette/PaletteRow.qml
  ui/shell/palette/PanelShadow.qml
  ui/shell/palette/ShortcutsCheatSheetHost.qml
  ui/shell/palette/ShortcutsCheatSheetOverlay.qml
)
list(APPEND BW_QML_SOURCES ui/shell/palette/palettetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_palette)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/shell/palette)
