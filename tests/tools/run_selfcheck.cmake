# Writes the synthetic packages, runs one suite through run-selfcheck in a
# fresh folder and requires exit code 0 and a report that ends in a pass
# line with ASSERTIONS checks; with EXTRA_FILE and EXTRA_FILE_SIZE also a
# further file of exactly that size.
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

# run-selfcheck prints each report's last line after the suite's name.
if(NOT output MATCHES "(^|\n)${SUITE}: ([^\r\n]*)")
  message(FATAL_ERROR "run-selfcheck printed no line for ${SUITE}")
endif()
set(last "${CMAKE_MATCH_2}")
if(NOT last MATCHES "^PASS: ${ASSERTIONS} ")
  message(FATAL_ERROR "the ${SUITE} report ends in '${last}', not a pass line of ${ASSERTIONS} checks")
endif()

if(DEFINED EXTRA_FILE)
  set(extra "${WORK_DIR}/${EXTRA_FILE}")
  if(NOT EXISTS "${extra}")
    message(FATAL_ERROR "${EXTRA_FILE} was not written")
  endif()
  file(SIZE "${extra}" size)
  if(NOT size EQUAL EXTRA_FILE_SIZE)
    message(FATAL_ERROR "${EXTRA_FILE} holds ${size} bytes, not ${EXTRA_FILE_SIZE}")
  endif()
endif()
