# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/nutrition/bulk/BulkNutritionSheet.qml
  ui/widgets/nutrition/bulk/BulkNutritionSheetHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/nutrition/bulk/bulknutritionqmltypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_nutrition_bulk)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/nutrition/bulk)
