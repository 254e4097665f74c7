# The QML files and QML-facing classes of the planned-servings controls (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/planned_servings/PlannedServingsBadge.qml
  ui/widgets/planned_servings/PlannedServingsStepper.qml
  ui/widgets/planned_servings/PlannedServingsUsualAction.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/planned_servings/plannedservingsqml.cpp ui/widgets/planned_servings/plannedservingsqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/planned_servings)
list(APPEND BW_QML_LIBRARIES brindlewick_ingredient)
