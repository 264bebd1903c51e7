# The one precompiled header, `zelto_pch`, and how a target comes to use it.
set(header ${CMAKE_SOURCE_DIR}/cmake/precompiled.h)

if(CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # A precompiled header records where its source lies, and CMake's own one lies in the build folder: no object could be
  # shared between checkouts. So it is made here, from a copy whose place is the same for all of them.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  execute_process(COMMAND ${CCACHE} --get-config cache_dir OUTPUT_VARIABLE cache OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(MD5 ${header} checksum)
  set(copy ${cache}-zelto/precompiled-${checksum}.h)
  configure_file(${header} ${copy} COPYONLY)
  add_library(zelto_pch OBJECT ${copy})
  set_source_files_properties(${copy} PROPERTIES LANGUAGE CXX COMPILE_OPTIONS "-xc++-header;-fpch-instantiate-templates")

  set(pch ${CMAKE_BINARY_DIR}/precompiled.pch)
  add_custom_command(OUTPUT ${pch} COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_OBJECTS:zelto_pch> ${pch}
    DEPENDS zelto_pch $<TARGET_OBJECTS:zelto_pch> COMMENT "")
  add_custom_target(zelto_pch_file DEPENDS ${pch})

  function(zelto_use_precompiled_header target)
    add_dependencies(${target} zelto_pch_file)
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${CMAKE_BINARY_DIR}/precompiled.pch")
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} PROPERTY OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/precompiled.pch)
  endfunction()
else()
  add_library(zelto_pch OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  target_precompile_headers(zelto_pch PRIVATE ${header})

  function(zelto_use_precompiled_header target)
    target_precompile_headers(${target} REUSE_FROM zelto_pch)
  endfunction()
endif()
target_link_libraries(zelto_pch PRIVATE zelto_flags)
