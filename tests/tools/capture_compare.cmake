# Writes the synthetic packages, runs two capture tools over them into two
# folders and requires COUNT pictures from each, equal byte for byte. Each
# tool may run under an emulator of its own (Wine for the Windows build).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND ${PACKAGES_EMULATOR} "${WRITE_PACKAGES}" "${WORK_DIR}/data"
  RESULT_VARIABLE written OUTPUT_QUIET)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "write-packages exited with ${written}")
endif()

foreach(run FIRST SECOND)
  execute_process(COMMAND ${${run}_EMULATOR} "${${run}_CAPTURE}" --data "${WORK_DIR}/data" --out "${WORK_DIR}/${run}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${${run}_CAPTURE} exited with ${result}")
  endif()
endforeach()

file(GLOB first RELATIVE "${WORK_DIR}/FIRST" "${WORK_DIR}/FIRST/*")
file(GLOB second RELATIVE "${WORK_DIR}/SECOND" "${WORK_DIR}/SECOND/*")
list(LENGTH first first_count)
list(LENGTH second second_count)
if(NOT first_count EQUAL COUNT OR NOT second_count EQUAL COUNT)
  message(FATAL_ERROR "${first_count} and ${second_count} files written, not ${COUNT} each")
endif()
foreach(name IN LISTS first)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/FIRST/${name}" "${WORK_DIR}/SECOND/${name}"
    RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${name} differs between the two runs")
  endif()
endforeach()
message(STATUS "${first_count} pictures, equal byte for byte")
