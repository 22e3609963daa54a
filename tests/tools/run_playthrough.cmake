# Writes the synthetic packages, runs the playthrough suite through
# run-selfcheck in a fresh folder and requires exit code 0 and a complete
# passing report: the six family PASS lines, then for each campaign its
# SCENARIO line, one attempt line per attempt and its PASS line.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND ${EMULATOR} "${WRITE_PACKAGES}" "${WORK_DIR}/data"
  RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "write-packages exited with ${written}")
endif()

execute_process(COMMAND ${EMULATOR} "${RUN_SELFCHECK}" --data "${WORK_DIR}/data" playthrough
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output)
message(STATUS "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-selfcheck playthrough exited with ${result}")
endif()

file(STRINGS "${WORK_DIR}/playthrough-test.txt" lines)
set(scenario_names "single player" "both players complete" "player one eliminated, player two completes")
set(scenario_results
  "wins=20/0 failures=[0-9]+/0 endings=1/0 savings=[0-9]+/0 phase=0"
  "wins=20/20 failures=[0-9]+/[0-9]+ endings=1/1 savings=[0-9]+/[0-9]+ phase=0"
  "wins=0/20 failures=5/[0-9]+ endings=0/1 savings=0/[0-9]+ phase=0")
set(families 0)
set(scenario -1)
set(attempts 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(scenario EQUAL -1 AND line MATCHES "^PASS: ")
    math(EXPR families "${families} + 1")
  elseif(line MATCHES "^SCENARIO ([0-9]): (.*)$")
    math(EXPR next "${scenario} + 1")
    list(GET scenario_names ${next} name)
    if(NOT families EQUAL 6 OR NOT CMAKE_MATCH_1 EQUAL next OR NOT CMAKE_MATCH_2 STREQUAL name)
      message(FATAL_ERROR "unexpected line '${line}' after ${families} family lines")
    endif()
    set(scenario ${next})
    set(attempts 0)
  elseif(scenario GREATER -1 AND line MATCHES "^attempt=${attempts} player=[01] d=[0-3] stage=[0-4] elapsed=[0-9]+ flags=[0-9a-f][0-9a-f] pay=[0-9]+ seconds=[0-9]+ global=[0-9]+$")
    math(EXPR attempts "${attempts} + 1")
  elseif(scenario GREATER -1 AND attempts GREATER 0)
    list(GET scenario_results ${scenario} expected)
    if(NOT line MATCHES "^PASS scenario=${scenario} ${expected}$")
      message(FATAL_ERROR "scenario ${scenario} ends in '${line}'")
    endif()
    set(attempts 0)
    if(scenario EQUAL 2)
      set(finished TRUE)
    endif()
  else()
    message(FATAL_ERROR "unexpected report line '${line}'")
  endif()
endforeach()
if(NOT finished)
  message(FATAL_ERROR "the report ends before the last scenario's result line")
endif()
