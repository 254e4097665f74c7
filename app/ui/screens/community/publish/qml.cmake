# The QML files and QML-facing classes of the publish wizard (see app/CMakeLists.txt).
# (The wizard's lists and its page go here.)



# The publish chooser and the single-recipe picker.
# (The chooser's lists go here.)
