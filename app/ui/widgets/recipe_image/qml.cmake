# The QML files and QML-facing classes of the recipe pictures (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/recipe_image/FileImage.qml
  ui/widgets/recipe_image/FullScreenImageViewer.qml
  ui/widgets/recipe_image/ImageViewers.qml
  ui/widgets/recipe_image/RecipeImage.qml
  ui/widgets/recipe_image/RecipePlaceholderImage.qml
  ui/widgets/recipe_image/RecipeTileView.qml
  ui/widgets/recipe_image/ServerImage.qml
)
# The viewer is opened from every screen that shows photos, so its opener is a singleton.
set_source_files_properties(ui/widgets/recipe_image/ImageViewers.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND BW_QML_SOURCES
  ui/widgets/recipe_image/photofiles.cpp ui/widgets/recipe_image/photofiles.h
  ui/widgets/recipe_image/photoproviders.cpp ui/widgets/recipe_image/photoproviders.h
  ui/widgets/recipe_image/recipeimagetypes.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipe_image)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_image)
