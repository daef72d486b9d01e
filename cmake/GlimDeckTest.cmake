# One QtTest executable per tests/<folder>/tst_<name>.cpp. Files in
# tests/<folder>/support/ are compiled into every test of that folder.
# Each test runs with the offscreen platform and, when the folder has data/,
# knows that folder as GD_TEST_DATA_DIR.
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
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${tag}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${supportlib} ${ARG_LIBS} Qt6::Test)
    target_include_directories(${target} PRIVATE ${dir})
    if(EXISTS ${dir}/data)
      target_compile_definitions(${target} PRIVATE GD_TEST_DATA_DIR="${dir}/data")
    endif()
    add_test(NAME ${folder}/${name} COMMAND ${target})
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 300)
  endforeach()
endfunction()
