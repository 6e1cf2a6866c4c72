# Included by ctest before it runs anything: adds one test <prefix>.<Suite>.<case>
# for every case of a built test program, each run alone in a fresh process with
# the test environment and a timeout, so that `ctest -j` spreads them.
# The caller sets program, prefix, environment, timeout_seconds, listing (where the
# program's last list of cases is kept) and cmake (the cmake program).
if(NOT EXISTS "${program}")
  # ctest reports the missing program when it runs this.
  add_test("${prefix}" "${program}")
  return()
endif()
if(NOT EXISTS "${listing}" OR "${program}" IS_NEWER_THAN "${listing}")
  execute_process(COMMAND "${cmake}" -E env ${environment} "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE cases ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${cases}${errors}")
  endif()
  # Only the names: what follows a '#' shows a case's parameter.
  string(REGEX REPLACE " *#[^\n]*" "" cases "${cases}")
  file(WRITE "${listing}" "${cases}")
endif()
file(READ "${listing}" cases)
string(REPLACE "\n" ";" lines "${cases}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$")
    set(name "${prefix}.${suite}.${CMAKE_MATCH_1}")
    add_test("${name}" "${program}" "--gtest_filter=${suite}.${CMAKE_MATCH_1}")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${environment}" TIMEOUT "${timeout_seconds}")
  endif()
endforeach()
