# The QML files and QML-facing classes of the recipe editor (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/recipe/editor/DetailsTab.qml
  ui/screens/recipe/editor/IngredientsTab.qml
  ui/screens/recipe/editor/LinkCandidateCard.qml
  ui/screens/recipe/editor/RecipeLinkPage.qml
  ui/screens/recipe/editor/RecipeEditScreen.qml
  ui/screens/recipe/editor/ImageCropDialog.qml
)
list(APPEND BW_QML_SOURCES
  ui/screens/recipe/editor/editortypes.h
  ui/screens/recipe/editor/recipeeditview.cpp ui/screens/recipe/editor/recipeeditview.h
  ui/screens/recipe/editor/tabwheelswitch.cpp ui/screens/recipe/editor/tabwheelswitch.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_recipeeditor brindlewick_image_crop)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/recipe/editor)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES RecipeEditScreen=ui/screens/recipe/editor/RecipeEditScreen.qml)
