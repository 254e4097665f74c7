# The QML files and QML-facing classes of the planned-servings controls (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/plannedservings/PlannedServingsBadge.qml
  ui/widgets/plannedservings/PlannedServingsStepper.qml
  ui/widgets/plannedservings/PlannedServingsUsualAction.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/plannedservings/plannedservingsqml.cpp ui/widgets/plannedservings/plannedservingsqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/plannedservings)
list(APPEND BW_QML_LIBRARIES brindlewick_ingredient)
