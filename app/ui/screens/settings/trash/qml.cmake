# The trash screen: the recipes in the trash with their days left, the select mode and the actions (see
# app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/trash/TrashScreen.qml
  ui/screens/settings/trash/TrashRecipeCard.qml
  ui/screens/settings/trash/TrashActionsSheet.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/trash/trashtypes.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/trash)
list(APPEND BW_QML_LIBRARIES brindlewick_trashscreen)
list(APPEND BW_PAGES TrashScreen=ui/screens/settings/trash/TrashScreen.qml)
