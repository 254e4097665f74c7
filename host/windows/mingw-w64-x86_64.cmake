# Cross-compiling the Windows host with Debian's mingw-w64 (g++-mingw-w64-x86-64): 64-bit Windows, the
# toolchain's own Windows headers and import libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_bw_mingw x86_64-w64-mingw32)
# The POSIX thread model: its C++ library has std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${_bw_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_bw_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_bw_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_bw_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
