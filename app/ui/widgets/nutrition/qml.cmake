# The QML files and QML-facing classes of the nutrition panel (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/nutrition/MacroRing.qml
  ui/widgets/nutrition/NutrientPill.qml
  ui/widgets/nutrition/NutritionArcs.qml
  ui/widgets/nutrition/NutritionFactsTable.qml
  ui/widgets/nutrition/NutritionNote.qml
  ui/widgets/nutrition/NutritionPanel.qml
  ui/widgets/nutrition/NutritionSectionTitle.qml
  ui/widgets/nutrition/NutritionWidget.qml
  ui/widgets/nutrition/ServingToggle.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/nutrition/macroringmodel.cpp ui/widgets/nutrition/macroringmodel.h
  ui/widgets/nutrition/nutritionwidgetmodel.cpp ui/widgets/nutrition/nutritionwidgetmodel.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/nutrition)
list(APPEND BW_QML_LIBRARIES brindlewick_nutrition_display)
