# The QML files and QML-facing classes of the share viewer and the shared recipe view (see app/CMakeLists.txt).
# The shared recipe view.
list(APPEND BW_QML_FILES
  ui/screens/share/FullRecipeView.qml
  ui/screens/share/MultiRecipeTile.qml
  ui/screens/share/LinkedRecipeTile.qml
)
list(APPEND BW_QML_SOURCES ui/screens/share/sharedrecipetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_sharedrecipeview)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/share)
# The share viewer.
list(APPEND BW_QML_FILES
  ui/screens/share/ShareViewerScreen.qml
)
list(APPEND BW_QML_SOURCES ui/screens/share/shareviewertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_shareviewer)
list(APPEND BW_PAGES ShareViewerScreen=ui/screens/share/ShareViewerScreen.qml)
