# Under Wine, every test that opens windows has a Wine prefix of its own: a
# prefix's desktop lives on the X server of its first program, so tests that
# shared one could not run at once, each on its own X server. The prefixes
# are copies of the build's (tests/windows/wine-run), made when a test needs
# its own; the build's serves the headless tests. Elsewhere both do nothing.
#   test_runner(<variable> <test>): what runs the test's programs, for its command
#   own_wine_prefix(<test>): the test copies the build's prefix for its own
#   wine_prefix_environment(<variable>): the environment that makes it do so
if(WIN32)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine_run)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 wine_build_prefix)
endif()
function(test_runner variable test)
  set(${variable} PARENT_SCOPE)
  if(WIN32)
    set(${variable} ${wine_run} ${wine_build_prefix}-tests/${test} PARENT_SCOPE)
  endif()
endfunction()
function(own_wine_prefix test)
  wine_prefix_environment(environment)
  if(environment)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${environment})
  endif()
endfunction()
function(wine_prefix_environment variable)
  set(${variable} PARENT_SCOPE)
  if(WIN32)
    set(${variable} TYRDYSH_WINE_TEMPLATE=${wine_build_prefix} PARENT_SCOPE)
  endif()
endfunction()
