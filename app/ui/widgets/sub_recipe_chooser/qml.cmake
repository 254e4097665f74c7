# The QML files and QML-facing classes of the sub-recipe chooser (see app/CMakeLists.txt).
list(APPEND BW_QML_LIBRARIES brindlewick_sub_recipe_chooser)
