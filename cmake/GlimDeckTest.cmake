# Paths the build hands to a test (its data folder, the source tree, a helper
# program) are relative to the test program's own folder, so the compile
# command is the same in every clone of the tree and the compiler cache serves
# a fresh clone; GdTestPath (tests/testpath.h) makes them absolute again.
if(NOT TARGET gd_testpath)
  add_library(gd_testpath INTERFACE)
  target_include_directories(gd_testpath INTERFACE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(gd_testpath INTERFACE Qt6::Core)
endif()

# gd_test_path(TARGET NAME PATH): defines NAME in TARGET as PATH (a plain path
# or a generator expression) relative to TARGET's folder.
function(gd_test_path target name path)
  target_compile_definitions(${target} PRIVATE
    ${name}="$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${target}>>")
  target_link_libraries(${target} PRIVATE gd_testpath)
endfunction()

# One QtTest executable per tests/<folder>/tst_<name>.cpp. Files in
# tests/<folder>/support/ are compiled into every test of that folder.
# Each test runs with the offscreen platform and, when the folder has data/,
# knows that folder as GD_TEST_DATA_DIR. With the tests off (a benchmark
# build) only the support libraries are built, so benchmarks can link them.
function(gd_add_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${dir}/support/*.cpp ${dir}/support/*.h)
  string(REPLACE "/" "_" tag ${folder})
  if(support)
    add_library(gd_testsupport_${tag} STATIC ${support})
    target_include_directories(gd_testsupport_${tag} PUBLIC ${dir}/support ${dir})
    target_link_libraries(gd_testsupport_${tag} PUBLIC ${ARG_LIBS} Qt6::Test)
    set(supportlib gd_testsupport_${tag})
  else()
    set(supportlib "")
  endif()
  if(NOT GD_BUILD_TESTS)
    return()
  endif()
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${tag}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${supportlib} ${ARG_LIBS} Qt6::Test)
    target_include_directories(${target} PRIVATE ${dir})
    if(EXISTS ${dir}/data)
      gd_test_path(${target} GD_TEST_DATA_DIR ${dir}/data)
    endif()
    add_test(NAME ${folder}/${name} COMMAND ${target})
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 300)
  endforeach()
endfunction()

# One screen test per tests/<folder>/scr_<name>.cpp: a QtTest executable that
# runs on a virtual X screen (xvfb-run, 1280 x 1024 x 24) with the xcb
# platform, so what it grabs is what the window system shows. It links the
# folder's support library (when there is one) and GdScreenShot, which saves
# into <build>/screenshots/<folder>/. Screen tests share one lock so that two
# never race for a display number; without xvfb-run they are skipped. A test
# whose source has a line "// screen size: 1600x1000" gets a screen of that
# size instead.
function(gd_add_screen_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT GD_BUILD_TESTS)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/scr_*.cpp)
  string(REPLACE "/" "_" tag ${folder})
  set(supportlib "")
  if(TARGET gd_testsupport_${tag})
    set(supportlib gd_testsupport_${tag})
  endif()
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${tag}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${supportlib} ${ARG_LIBS} gd_testsupport_screenshot Qt6::Test)
    target_include_directories(${target} PRIVATE ${dir})
    gd_test_path(${target} GD_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots/${folder})
    if(EXISTS ${dir}/data)
      gd_test_path(${target} GD_TEST_DATA_DIR ${dir}/data)
    endif()
    add_test(NAME ${folder}/${name}
      COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/screentest.sh $<TARGET_FILE:${target}>)
    set(environment "QT_QPA_PLATFORM=xcb")
    file(STRINGS ${src} screen_size REGEX "^// screen size: [0-9]+x[0-9]+$" LIMIT_COUNT 1)
    if(screen_size)
      string(REGEX REPLACE "^// screen size: " "" screen_size "${screen_size}")
      list(APPEND environment "GD_SCREEN_SIZE=${screen_size}")
    endif()
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "${environment}"
      LABELS screen
      SKIP_RETURN_CODE 77
      RESOURCE_LOCK gd_xvfb
      TIMEOUT 300)
  endforeach()
endfunction()
