# Every outside library the project uses, each with the Debian 12 package that provides it.
# A missing one stops the configure step; feature_summary() at the end of the top-level file names the package.

include(FeatureSummary)
find_package(PkgConfig REQUIRED)

macro(brindlewick_require name debian_package purpose)
  set_package_properties(${name} PROPERTIES TYPE REQUIRED PURPOSE "${purpose} (Debian package: ${debian_package})")
endmacro()

# The tests' HTTP server is written over Qt Network, so nothing needs Qt HttpServer.
find_package(Qt6 6.4 COMPONENTS Core Gui Qml Quick QuickControls2 Network Svg PrintSupport Concurrent DBus Test QuickTest)
brindlewick_require(Qt6 "qt6-base-dev qt6-declarative-dev qt6-svg-dev" "The application framework")
if(NOT Qt6_FOUND)
  message(FATAL_ERROR "Qt 6.4 is missing one of its modules; install qt6-base-dev, qt6-declarative-dev and qt6-svg-dev")
endif()

find_package(QCoro6 COMPONENTS Core Network Qml)
brindlewick_require(QCoro6 qcoro-qt6-dev "Coroutines on the Qt event loop")

find_package(SQLite3)
brindlewick_require(SQLite3 libsqlite3-dev "The local database")

find_package(ZLIB)
brindlewick_require(ZLIB zlib1g-dev "Deflate, inflate and gzip")

find_package(ICU COMPONENTS uc i18n)
brindlewick_require(ICU libicu-dev "Plural and select message formatting")

find_package(nlohmann_json 3.10)
brindlewick_require(nlohmann_json nlohmann-json3-dev "JSON documents that keep member order and number kinds")

find_package(ZXing)
brindlewick_require(ZXing libzxing-dev "Barcode reading")

# The camera of the barcode scanners, and the microphone of cooking mode's voice commands.
find_package(Qt6Multimedia 6.4)
brindlewick_require(Qt6Multimedia qt6-multimedia-dev "The camera of the barcode scanners and the microphone of voice commands")

find_package(Qt6Keychain)
brindlewick_require(Qt6Keychain qtkeychain-qt6-dev "The secure credential store")

# The libraries that only ship pkg-config files.
function(brindlewick_pkg_check prefix module debian_package)
  pkg_check_modules(${prefix} IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "${module} was not found: install the Debian package ${debian_package}")
  endif()
endfunction()
brindlewick_pkg_check(LIBZIP libzip libzip-dev)
brindlewick_pkg_check(GUMBO gumbo libgumbo-dev)
brindlewick_pkg_check(QRENCODE libqrencode libqrencode-dev)

# Cooking mode's voice commands: the microphone through Qt Multimedia (above) and speech-to-text through
# PocketSphinx with its American English model (BRINDLEWICK_VOICE, on by default).
if(BRINDLEWICK_VOICE)
  # Debian's pocketsphinx.pc names /usr/include/sphinxbase, which the package does not have (its
  # headers are under the multiarch folder), so the target takes only the folders that exist.
  pkg_check_modules(POCKETSPHINX pocketsphinx)
  if(NOT POCKETSPHINX_FOUND)
    message(FATAL_ERROR "pocketsphinx was not found: install the Debian package libpocketsphinx-dev (or configure with -DBRINDLEWICK_VOICE=OFF)")
  endif()
  set(brindlewick_pocketsphinx_includes)
  foreach(folder IN LISTS POCKETSPHINX_INCLUDE_DIRS)
    if(IS_DIRECTORY "${folder}")
      list(APPEND brindlewick_pocketsphinx_includes "${folder}")
    endif()
  endforeach()
  add_library(brindlewick_pocketsphinx INTERFACE IMPORTED)
  set_target_properties(brindlewick_pocketsphinx PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${brindlewick_pocketsphinx_includes}"
    INTERFACE_LINK_LIBRARIES "${POCKETSPHINX_LINK_LIBRARIES}")
  if(NOT EXISTS /usr/share/pocketsphinx/model/en-us/en-us/mdef)
    message(FATAL_ERROR "The speech model is missing: install the Debian package pocketsphinx-en-us (or configure with -DBRINDLEWICK_VOICE=OFF)")
  endif()
endif()

if(BRINDLEWICK_BUILD_TESTS)
  find_package(GTest)
  brindlewick_require(GTest "libgtest-dev libgmock-dev" "The C++ tests")
endif()

if(BRINDLEWICK_BUILD_BENCHMARKS)
  find_package(benchmark)
  brindlewick_require(benchmark libbenchmark-dev "The speed benchmarks")
endif()
