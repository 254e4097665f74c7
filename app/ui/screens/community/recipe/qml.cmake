# The QML files and QML-facing classes of the full community recipe and its loader (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/community/recipe/CommunityRecipeFullScreen.qml
  ui/screens/community/recipe/CommunityRecipeLoaderScreen.qml
  ui/screens/community/recipe/CookedToggle.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/recipe/communityrecipetypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communityrecipe)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/recipe)
# The router's pages of the full community recipe and of its loader (screen name=QML file).
list(APPEND BW_PAGES CommunityRecipeFullScreen=ui/screens/community/recipe/CommunityRecipeFullScreen.qml)
list(APPEND BW_PAGES CommunityRecipeLoaderScreen=ui/screens/community/recipe/CommunityRecipeLoaderScreen.qml)
