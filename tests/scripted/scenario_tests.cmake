# Run by ctest before the tests (TEST_INCLUDE_FILES, tests/scripted/CMakeLists.txt):
# writes the scenarios' tests from the scripted program's own list
# (TYRDYSH_SCRIPT=list: each scenario's name and the systems it runs on), one
# test per scenario and run, into <tests file>, which ctest then reads.
#   write_scenario_tests(<lister> <program> <tests file> <runs> <command> <properties>)
# <lister>: the command that prints the list (the program, under its emulator
# if any; on the web the browser test asking the scripted page).
# <runs>: per run "<system in the list>:<run.sh's system>:<prefix of the test's
# name>" (managed:openbox:openbox.). <command> (add_test's arguments after the
# name) plays one, and <properties> are set_tests_properties' arguments: both
# as written in a CMake file, with @SCENARIO@, @SYSTEM@ and @TEST@ (the
# test's name: under Wine each has a prefix of its own) in them.
function(write_scenario_tests lister program tests_file runs command properties)
  set(ENV{TYRDYSH_SCRIPT} list)
  execute_process(COMMAND ${lister} OUTPUT_VARIABLE list ERROR_VARIABLE errors
                  RESULT_VARIABLE status TIMEOUT 120)
  unset(ENV{TYRDYSH_SCRIPT})
  string(REPLACE "\r" "" list "${list}")
  if(NOT status EQUAL 0 OR NOT list MATCHES "^([a-z_0-9]+( [a-z]+)*\n)+$")
    message(FATAL_ERROR "The scripted program's list of scenarios (${program}, exit ${status}):\n"
                        "${list}${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" list "${list}")
  string(REPLACE "\n" ";" lines "${list}")
  set(content "# The scenarios' tests, from the list of ${program}\n")
  foreach(line IN LISTS lines)
    string(REPLACE " " ";" systems "${line}")
    list(POP_FRONT systems scenario)
    foreach(run IN LISTS runs)
      string(REGEX MATCH "^([a-z]+):([a-z0-9-]+):(.*)$" matched "${run}")
      set(where ${CMAKE_MATCH_1})
      set(system ${CMAKE_MATCH_2})
      set(name scripted.${CMAKE_MATCH_3}${scenario})
      list(FIND systems "${where}" found)
      if(found EQUAL -1)
        continue()
      endif()
      foreach(part command properties)
        set(text "${${part}}")
        string(REPLACE "@SCENARIO@" "${scenario}" text "${text}")
        string(REPLACE "@SYSTEM@" "${system}" text "${text}")
        string(REPLACE "@TEST@" "${name}" text "${text}")
        set(test_${part} "${text}")
      endforeach()
      string(APPEND content "add_test(${name} ${test_command})\nset_tests_properties(${name} PROPERTIES ${test_properties})\n")
    endforeach()
  endforeach()
  file(WRITE "${tests_file}" "${content}")
endfunction()
