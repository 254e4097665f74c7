# The QML files and QML-facing classes of the platform logos and badges (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/platformbrand/PlatformBadge.qml
  ui/widgets/platformbrand/PlatformLogoStrip.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/platformbrand/platformlogoitem.cpp ui/widgets/platformbrand/platformlogoitem.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/platformbrand)
list(APPEND BW_QML_LIBRARIES brindlewick_platform_brand)
