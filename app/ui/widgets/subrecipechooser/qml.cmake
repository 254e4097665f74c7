# The QML files and QML-facing classes of the sub-recipe chooser (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/subrecipechooser/SubRecipeChooserHost.qml
  ui/widgets/subrecipechooser/SubRecipeChooserRow.qml
  ui/widgets/subrecipechooser/SubRecipeChooserSheetBody.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/subrecipechooser/subrecipechooser.cpp ui/widgets/subrecipechooser/subrecipechooser.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_sub_recipe_chooser)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/subrecipechooser)
