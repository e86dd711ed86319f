# add_program_variant(<name> SOURCES <extra sources...> [REPLACE <program sources...>]
#                     [WRAP <SDL functions...>]):
# the real program tyrdysh2 built again from its own sources and libraries, with
# the extra sources beside them, the replaced sources (named as in tyrdysh2's
# list, e.g. program/probe_none.cpp) left out, and the named functions hooked
# at link time (-Wl,--wrap). Measuring and test builds use it, so the shipped
# program holds nothing of theirs.
function(add_program_variant name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;REPLACE;WRAP")
  get_target_property(program_dir tyrdysh2 SOURCE_DIR)
  get_target_property(program_sources tyrdysh2 SOURCES)
  get_target_property(program_libraries tyrdysh2 LINK_LIBRARIES)
  get_target_property(program_options tyrdysh2 LINK_OPTIONS)
  get_target_property(program_link_depends tyrdysh2 LINK_DEPENDS)
  get_target_property(program_definitions tyrdysh2 COMPILE_DEFINITIONS)
  if(arg_REPLACE)
    list(REMOVE_ITEM program_sources ${arg_REPLACE})
  endif()
  list(TRANSFORM program_sources PREPEND ${program_dir}/ REGEX "^[^/]")
  add_executable(${name} ${program_sources} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${program_dir}/program)
  target_link_libraries(${name} PRIVATE ${program_libraries})
  if(program_definitions)
    target_compile_definitions(${name} PRIVATE ${program_definitions})
  endif()
  if(program_options)
    target_link_options(${name} PRIVATE ${program_options})
  endif()
  if(program_link_depends)  # files the options name (the web's library_functions.json)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${program_link_depends})
  endif()
  if(arg_WRAP)
    list(TRANSFORM arg_WRAP PREPEND -Wl,--wrap=)
    target_link_options(${name} PRIVATE ${arg_WRAP})
  endif()
endfunction()
