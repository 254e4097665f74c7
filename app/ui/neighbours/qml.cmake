# The QML face of the recipe screens' ports: the one set a screen is handed (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/neighbours/recipeneighbourset.cpp ui/neighbours/recipeneighbourset.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/neighbours)
