# The QML files and QML-facing classes of the cookbook cover thumbnail (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/widgets/cookbookcoverthumb/CookbookCoverThumb.qml)
list(APPEND BW_QML_SOURCES
  ui/widgets/cookbookcoverthumb/cookbookcoverqml.cpp ui/widgets/cookbookcoverthumb/cookbookcoverqml.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/cookbookcoverthumb)
list(APPEND BW_QML_LIBRARIES brindlewick_cookbook_cover)
