# Writes the synthetic packages and runs every suite named in SUITES through
# run-selfcheck in a fresh folder, as self-check mode runs them, one after
# the other in one process: exit code 0, then selfcheck_reports.cmake holds
# what the run left to REPORTS and PREVIEW.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${WRITE_PACKAGES}" "${WORK_DIR}/data" RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "write-packages exited with ${written}")
endif()

string(REPLACE "," ";" suites "${SUITES}")
execute_process(COMMAND "${RUN_SELFCHECK}" --data "${WORK_DIR}/data" ${suites}
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output)
message(STATUS "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-selfcheck exited with ${result}")
endif()

set(DIR "${WORK_DIR}")
include(${CMAKE_CURRENT_LIST_DIR}/selfcheck_reports.cmake)
