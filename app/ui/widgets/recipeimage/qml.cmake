# The QML files and QML-facing classes of the recipe pictures (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/recipeimage/FileImage.qml
  ui/widgets/recipeimage/FullScreenImageViewer.qml
  ui/widgets/recipeimage/ImageViewers.qml
  ui/widgets/recipeimage/RecipeImage.qml
  ui/widgets/recipeimage/RecipePlaceholderImage.qml
  ui/widgets/recipeimage/RecipeTileView.qml
  ui/widgets/recipeimage/ServerImage.qml
)
# The viewer is opened from every screen that shows photos, so its opener is a singleton.
set_source_files_properties(ui/widgets/recipeimage/ImageViewers.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND BW_QML_SOURCES
  ui/widgets/recipeimage/photofiles.cpp ui/widgets/recipeimage/photofiles.h
  ui/widgets/recipeimage/photoproviders.cpp ui/widgets/recipeimage/photoproviders.h
  ui/widgets/recipeimage/recipeimagetypes.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/recipeimage)
list(APPEND BW_QML_LIBRARIES brindlewick_recipe_image)
