# cmake -D EXPECTED=REGEX -P expect-failure.cmake -- COMMAND...: passes only
# where COMMAND fails and its output matches REGEX: a check that is shown to
# fail must fail for its own reason, in status and in message alike.
cmake_minimum_required(VERSION 3.25)
set(command)
set(after_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator ON)
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "It passed, but must fail with: ${EXPECTED}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "It failed (${status}), but without: ${EXPECTED}")
endif()
