# The QML files and QML-facing classes of the platform logos and badges (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/platform_brand/PlatformBadge.qml
  ui/widgets/platform_brand/PlatformLogoStrip.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/platform_brand/platformlogoitem.cpp ui/widgets/platform_brand/platformlogoitem.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/platform_brand)
list(APPEND BW_QML_LIBRARIES brindlewick_platform_brand)
