# Writes the synthetic packages and runs every suite named in SUITES through
# run-selfcheck in a fresh folder, as self-check mode runs them: exit code 0,
# each report ending in a pass line, and the audio suite's preview beside them.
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

string(REPLACE "," ";" reports "${REPORTS}")
foreach(report IN LISTS reports)
  if(NOT EXISTS "${WORK_DIR}/${report}")
    message(FATAL_ERROR "${report} was not written into the working directory")
  endif()
  file(STRINGS "${WORK_DIR}/${report}" lines)
  list(GET lines -1 last)
  # The playthrough ends in its last campaign's result line.
  if(NOT last MATCHES "^PASS(: [0-9]+ | scenario=2 )")
    message(FATAL_ERROR "${report} ends in '${last}'")
  endif()
endforeach()
if(NOT EXISTS "${WORK_DIR}/audio-title-preview.wav")
  message(FATAL_ERROR "the title song preview was not written")
endif()
