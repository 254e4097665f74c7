# The QML files and QML-facing classes of the sub-recipe chooser (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/sub_recipe_chooser/SubRecipeChooserHost.qml
  ui/widgets/sub_recipe_chooser/SubRecipeChooserRow.qml
  ui/widgets/sub_recipe_chooser/SubRecipeChooserSheetBody.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/sub_recipe_chooser/subrecipechooser.cpp ui/widgets/sub_recipe_chooser/subrecipechooser.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_sub_recipe_chooser)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/sub_recipe_chooser)
