# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/layouts/AdaptiveDraggableSheet.qml
  ui/layouts/BottomSheet.qml
  ui/layouts/CapTabBar.qml
  ui/layouts/ConstrainScrollable.qml
  ui/layouts/ConstrainWidth.qml
  ui/layouts/DefaultPlaceholder.qml
  ui/layouts/DialogScrollHost.qml
  ui/layouts/GrabHandle.qml
  ui/layouts/MasterDetailLayout.qml
  ui/layouts/PaneSplitter.qml
  ui/layouts/SheetDialog.qml
  ui/layouts/SheetFrame.qml
  ui/layouts/SheetHandle.qml
)
list(APPEND BW_QML_SOURCES
  ui/layouts/appscrollbehavior.cpp ui/layouts/appscrollbehavior.h
  ui/layouts/layouttypes.h
  ui/layouts/masterdetailstate.cpp ui/layouts/masterdetailstate.h
  ui/layouts/nearestancestor.cpp ui/layouts/nearestancestor.h
  ui/layouts/responsiveattached.cpp ui/layouts/responsiveattached.h
  ui/layouts/sheetpresentation.cpp ui/layouts/sheetpresentation.h
  ui/layouts/shellmetrics.cpp ui/layouts/shellmetrics.h
  ui/layouts/wheelforwarder.cpp ui/layouts/wheelforwarder.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/layouts)
list(APPEND BW_QML_LIBRARIES brindlewick_layouts)
