# The kinds of target that the project is made of. Sources are found by glob: adding a file touches no list.
include(GoogleTest)

# Every target compiles with the same flags, so that one precompiled header serves them all.
add_library(zelto_flags INTERFACE)
target_include_directories(zelto_flags INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
foreach(module Core Gui Widgets Sql PrintSupport Network Xml Svg Pdf Charts SerialPort)
  target_link_libraries(zelto_flags INTERFACE Qt6::${module})
endforeach()
target_compile_options(zelto_flags INTERFACE -fPIC)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
include(cmake/Precompiled.cmake)

# Sets `out` to the .cpp files below `folder` whose path within it matches ONLY and does not match EXCEPT.
function(zelto_sources out folder)
  cmake_parse_arguments(arg "" "ONLY;EXCEPT" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cpp)
  if(arg_ONLY)
    list(FILTER files INCLUDE REGEX "${arg_ONLY}")
  endif()
  if(arg_EXCEPT)
    list(FILTER files EXCLUDE REGEX "${arg_EXCEPT}")
  endif()
  list(TRANSFORM files PREPEND ${folder}/)
  set(${out} ${files} ${CMAKE_BINARY_DIR}/empty.cpp PARENT_SCOPE)
endfunction()

function(zelto_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC zelto_flags ${arg_USES})
  zelto_use_precompiled_header(${name})
  # Tables and windows register themselves, so the linker must keep objects that nobody refers to.
  set_property(GLOBAL APPEND PROPERTY ZELTO_LIBRARIES ${name})
endfunction()

# A program. Its own sources go into an object library, which compiles with the flags of the precompiled header.
function(zelto_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
  add_library(${name}_objects OBJECT ${arg_SOURCES})
  target_link_libraries(${name}_objects PRIVATE zelto_flags)
  zelto_use_precompiled_header(${name}_objects)
  add_executable(${name} $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PRIVATE ${arg_USES})
  set_property(GLOBAL APPEND PROPERTY ZELTO_PROGRAMS ${name})
endfunction()

# The test program `<name>_tests`, run in SHARDS processes side by side. The long cases that APART names (a GoogleTest
# filter) each run in a process of their own, which CTest starts before the shards, so that they spread over the cores
# rather than keep one shard going long after the others. With ON_SERVER_TOO every case runs once more on a PostgreSQL
# server, as `<name>.server.*` with the label `<name>_on_server`, which `scripts/test` leaves to `.ci/run`; but for the
# cases that OWN_ENGINES names (a GoogleTest filter), which say themselves which engine each runs on and so run there
# already, and would only run the same once more. PROPERTIES are more test properties of the cases on the container,
# SERVER_PROPERTIES of those on the server.
function(zelto_tests name)
  cmake_parse_arguments(arg "ON_SERVER_TOO" "SHARDS;APART;TIMEOUT;OWN_ENGINES"
                        "SOURCES;USES;PROPERTIES;SERVER_PROPERTIES" ${ARGN})
  zelto_program(${name}_tests SOURCES ${arg_SOURCES} USES ${arg_USES})
  set(options SHARDS ${arg_SHARDS} APART "${arg_APART}" TIMEOUT ${arg_TIMEOUT})
  zelto_register_tests(${name} ${name} ${name} ${options} PROPERTIES ${arg_PROPERTIES})
  if(arg_ON_SERVER_TOO)
    zelto_register_tests(${name} ${name}.server ${name}_on_server ${options} LEFT_OUT "${arg_OWN_ENGINES}"
                         ENVIRONMENT ZELTO_TEST_SHOP=server PROPERTIES ${arg_SERVER_PROPERTIES})
  endif()
endfunction()

# Registers the cases of `<name>_tests` with CTest as `<prefix>.*`, with a label, an environment and more properties,
# but for those that the filter LEFT_OUT names.
function(zelto_register_tests name prefix label)
  cmake_parse_arguments(arg "" "SHARDS;APART;TIMEOUT;ENVIRONMENT;LEFT_OUT" "PROPERTIES" ${ARGN})
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 900)
  endif()
  set(others "")
  set(environment "")
  if(arg_ENVIRONMENT)
    set(environment ${arg_ENVIRONMENT})
  endif()
  set(apart ${arg_APART})
  set(left_out ${arg_LEFT_OUT})
  if(arg_APART AND arg_LEFT_OUT)
    set(apart ${arg_APART}-${arg_LEFT_OUT})
    set(left_out ${arg_APART}:${arg_LEFT_OUT})
  elseif(arg_APART)
    set(left_out ${arg_APART})
  endif()
  if(left_out)
    set(others --gtest_filter=-${left_out})
  endif()
  if(arg_APART)
    set(properties LABELS ${label} TIMEOUT 2700 COST 1000 ${arg_PROPERTIES})
    if(environment)
      list(APPEND properties ENVIRONMENT ${environment})
    endif()
    # Listed when CTest starts, so that a build runs no test program.
    gtest_discover_tests(${name}_tests TEST_FILTER ${apart} TEST_PREFIX ${prefix}. EXTRA_ARGS --gtest_brief=1
      NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
  endif()
  foreach(shard RANGE 1 ${arg_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${prefix}.${shard} COMMAND ${name}_tests --gtest_brief=1 ${others})
    set_tests_properties(${prefix}.${shard} PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index};${environment}")
    if(arg_PROPERTIES)
      set_tests_properties(${prefix}.${shard} PROPERTIES ${arg_PROPERTIES})
    endif()
  endforeach()
endfunction()

# Has CTest run one PostgreSQL server for all shards of `<name>_tests`. Call it in the folder that made them.
function(zelto_tests_use_postgres name)
  set(file ${CMAKE_BINARY_DIR}/${name}.postgres)
  get_property(shards DIRECTORY PROPERTY TESTS)
  list(FILTER shards INCLUDE REGEX "^${name}\\.[0-9]+$")
  set_property(TEST ${shards} APPEND PROPERTY ENVIRONMENT ZELTO_TEST_POSTGRES=${file})
  set_property(TEST ${shards} APPEND PROPERTY FIXTURES_REQUIRED ${name}.postgres)
  foreach(command start stop)
    add_test(NAME ${name}.postgres.${command} COMMAND ${CMAKE_SOURCE_DIR}/scripts/postgres ${command} ${file})
  endforeach()
  set_property(TEST ${name}.postgres.start PROPERTY FIXTURES_SETUP ${name}.postgres)
  set_property(TEST ${name}.postgres.stop PROPERTY FIXTURES_CLEANUP ${name}.postgres)
endfunction()

# A shared layer: the library `<name>` and the tests in its `tests/` folders.
function(zelto_layer name)
  cmake_parse_arguments(arg "" "SHARDS" "USES;TESTS_USE;GENERATED" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/src/${name})
  zelto_sources(sources ${folder} EXCEPT "(^|/)tests/")
  zelto_library(${name} SOURCES ${sources} ${arg_GENERATED} USES ${arg_USES})
  zelto_sources(tests ${folder} ONLY "(^|/)tests/")
  zelto_tests(${name} SOURCES ${tests} USES ${name} ${arg_TESTS_USE} SHARDS ${arg_SHARDS})
endfunction()

# An area: `<name>_rules` from its `rules/` folders, `<name>` from the rest, and its tests.
# RULES_OF names the areas whose rules it calls, PANELS_OF those whose panels it hosts, APART its long test cases.
function(zelto_area name)
  cmake_parse_arguments(arg "" "APART" "RULES_OF;PANELS_OF" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/src/${name})
  list(TRANSFORM arg_RULES_OF APPEND _rules)
  zelto_sources(rules ${folder} ONLY "(^|/)rules/")
  zelto_library(${name}_rules SOURCES ${rules} USES data reports ${arg_RULES_OF})
  zelto_sources(windows ${folder} EXCEPT "(^|/)(rules|tests)/")
  zelto_library(${name} SOURCES ${windows} USES frame ${name}_rules ${arg_PANELS_OF})
  zelto_sources(tests ${folder} ONLY "(^|/)tests/")
  zelto_tests(${name} SOURCES ${tests} USES ${name} test_driver SHARDS 4 APART "${arg_APART}")
  set_property(GLOBAL APPEND PROPERTY ZELTO_AREAS ${name})
endfunction()

function(zelto_link_whole_libraries)
  get_property(libraries GLOBAL PROPERTY ZELTO_LIBRARIES)
  get_property(programs GLOBAL PROPERTY ZELTO_PROGRAMS)
  string(JOIN "," libraries ${libraries})
  set_target_properties(${programs} PROPERTIES LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${libraries}")
endfunction()
cmake_language(DEFER CALL zelto_link_whole_libraries)
