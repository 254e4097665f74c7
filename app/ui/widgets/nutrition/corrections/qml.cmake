# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/nutrition/corrections/CustomScaleDialog.qml
  ui/widgets/nutrition/corrections/FoodSearchField.qml
  ui/widgets/nutrition/corrections/IngredientEditDialog.qml
  ui/widgets/nutrition/corrections/LinkedRecipePickerBody.qml
  ui/widgets/nutrition/corrections/LinkedRecipePickerSheet.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/nutrition/corrections/correctiontypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_nutrition_corrections)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/nutrition/corrections)
