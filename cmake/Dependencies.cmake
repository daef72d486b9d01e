# Every dependency is a Debian 12 package; a missing one stops the configure
# step with the package name to install.
macro(gd_require found package)
  if(NOT ${found})
    message(FATAL_ERROR "Missing dependency: install the Debian package '${package}' (apt-get install ${package})")
  endif()
endmacro()

find_package(Qt6 6.4 QUIET COMPONENTS Core Gui Widgets Network Xml PrintSupport Svg Multimedia MultimediaWidgets Test)
gd_require(Qt6Core_FOUND qt6-base-dev)
gd_require(Qt6Widgets_FOUND qt6-base-dev)
gd_require(Qt6Network_FOUND qt6-base-dev)
gd_require(Qt6Test_FOUND qt6-base-dev)
# Qt's test library hands every test the absolute build and source folders
# for QFINDTESTDATA, which no test of ours uses; those two definitions would
# key every test compile on the clone's folder and defeat the compiler cache.
get_target_property(gd_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER gd_test_defs EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${gd_test_defs}")
gd_require(Qt6PrintSupport_FOUND qt6-base-dev)
gd_require(Qt6Svg_FOUND qt6-svg-dev)
gd_require(Qt6Multimedia_FOUND qt6-multimedia-dev)
gd_require(Qt6MultimediaWidgets_FOUND qt6-multimedia-dev)
# lrelease compiles the translations of the tr() texts into the program.
find_package(Qt6 6.4 QUIET COMPONENTS LinguistTools)
gd_require(Qt6LinguistTools_FOUND qt6-tools-dev)

find_package(nlohmann_json 3.11 QUIET)
gd_require(nlohmann_json_FOUND nlohmann-json3-dev)

find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto)
gd_require(MBEDTLS_INCLUDE_DIR libmbedtls-dev)
gd_require(MBEDCRYPTO_LIBRARY libmbedtls-dev)
if(NOT TARGET gd::mbedcrypto)
  add_library(gd::mbedcrypto UNKNOWN IMPORTED)
  set_target_properties(gd::mbedcrypto PROPERTIES
    IMPORTED_LOCATION ${MBEDCRYPTO_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${MBEDTLS_INCLUDE_DIR})
endif()

find_package(PkgConfig QUIET)
gd_require(PkgConfig_FOUND pkg-config)
pkg_check_modules(RTMIDI QUIET IMPORTED_TARGET rtmidi)
gd_require(RTMIDI_FOUND librtmidi-dev)
# RtMidi's systems print their own errors; we install quiet handlers in both.
pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)
gd_require(ALSA_FOUND libasound2-dev)
pkg_check_modules(JACK QUIET IMPORTED_TARGET jack)
gd_require(JACK_FOUND libjack-jackd2-dev)
pkg_check_modules(LIBFTDI1 QUIET IMPORTED_TARGET libftdi1)
gd_require(LIBFTDI1_FOUND libftdi1-dev)

find_package(ZLIB QUIET)
gd_require(ZLIB_FOUND zlib1g-dev)

if(GD_BUILD_BENCH)
  find_package(benchmark QUIET)
  gd_require(benchmark_FOUND libbenchmark-dev)
endif()
