# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/nutrition/review/NutritionAccuracyDialog.qml
  ui/widgets/nutrition/review/NutritionResultReview.qml
  ui/widgets/nutrition/review/NutritionTraceView.qml
)
list(APPEND BW_QML_SOURCES ui/widgets/nutrition/review/nutritionreviewtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_nutrition_review)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/nutrition/review)
