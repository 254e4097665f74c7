# The QML file and QML-facing class of the sync run's warning lines (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/synchealth/SyncHealthTiles.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/synchealth/synchealthtilesmodel.cpp ui/widgets/synchealth/synchealthtilesmodel.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/synchealth)
list(APPEND BW_QML_LIBRARIES brindlewick_sync_health)
