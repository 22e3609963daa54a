# Writes the synthetic packages, runs one suite through run-selfcheck in a
# fresh folder and requires exit code 0 and the report's pass line.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND ${EMULATOR} "${WRITE_PACKAGES}" "${WORK_DIR}/data"
  RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "write-packages exited with ${written}")
endif()

execute_process(COMMAND ${EMULATOR} "${RUN_SELFCHECK}" --data "${WORK_DIR}/data" ${SUITE}
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output)
message(STATUS "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-selfcheck ${SUITE} exited with ${result}")
endif()

file(STRINGS "${WORK_DIR}/${REPORT}" lines)
list(GET lines -1 last)
string(STRIP "${last}" last)
if(NOT last STREQUAL PASS_LINE)
  message(FATAL_ERROR "${REPORT} ends in '${last}'")
endif()
