# Run after the test executable is linked: lists its cases and writes
# OUTPUT, a CTest file with one entry per test suite. A suite's cases share
# one process, so each start of the executable (costly under the
# sanitizers) serves a whole suite, and each entry still names what failed.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests exited with ${result}:\n${listing}")
endif()

# A suite's line starts in the first column and ends its name with a dot;
# its cases follow, indented.
string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\." suites "\n${listing}")
set(content "")
foreach(suite IN LISTS suites)
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  string(APPEND content
    "add_test([=[${suite}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n")
endforeach()
file(WRITE "${OUTPUT}" "${content}")
