// The one source of the targets that make the shared precompiled headers (cmake/BuildSpeed.cmake):
// a target needs a file to compile before CMake makes its precompiled header.
