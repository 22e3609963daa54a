# Compiles the minimal stunt with DEFINE set (or nothing) and checks the
# outcome. Without CONCEPT the stunt must compile. With CONCEPT it must not,
# and the compiler's message must name the concept and the missing PART.
set(arguments -std=c++20 -fsyntax-only -I${SOURCE_ROOT})
if(DEFINE)
  list(APPEND arguments -D${DEFINE})
endif()
execute_process(
  COMMAND ${COMPILER} ${arguments} ${STUNT_SOURCE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(NOT CONCEPT)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The stunt with '${DEFINE}' does not compile:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "The stunt compiles although ${DEFINE} leaves out a part of the contract.")
endif()
foreach(expected IN ITEMS "${CONCEPT}<" "${PART}")
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The compiler's refusal does not name '${expected}':\n${output}")
  endif()
endforeach()
