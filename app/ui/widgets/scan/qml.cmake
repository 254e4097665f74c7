# The QML files and QML-facing classes of the camera screens' shared controls (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/scan/BarcodeChip.qml
  ui/widgets/scan/CameraButton.qml
  ui/widgets/scan/DialogBadge.qml
  ui/widgets/scan/ScanHintPill.qml
  ui/widgets/scan/ScanViewfinder.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/scan/scanviewfinderlayout.cpp ui/widgets/scan/scanviewfinderlayout.h
  ui/widgets/scan/viewfinderpainteritem.cpp ui/widgets/scan/viewfinderpainteritem.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/scan)
list(APPEND BW_QML_LIBRARIES brindlewick_scan_widgets)
