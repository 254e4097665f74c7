# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/nutrition/calculation/NutritionCalculationSheet.qml
  ui/widgets/nutrition/calculation/NutritionManualEntry.qml
  ui/widgets/nutrition/calculation/NutritionSheetHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/nutrition/calculation/nutritionsheetqmltypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_nutrition_sheet)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/nutrition/calculation)
