# Runs a command and passes only where it ends as expected: with OUTCOME
# "fails", a status other than 0 (a crash is not a refusal); with
# "succeeds", status 0; and in either case with output (both streams) that
# matches the regular expression EXPECTED. A test's own PASS_REGULAR_EXPRESSION
# would ignore the status. Each of the two judgements that fails is named on
# a line of its own, so that a test of this check can tell which failed.
#
#   cmake -D OUTCOME=fails|succeeds -D EXPECTED=REGEX -P this -- COMMAND...

set(command)
set(after_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    # An argument's semicolons stay in it.
    string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")
    list(APPEND command "${argument}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator ON)
  endif()
endforeach()
if(NOT command OR NOT OUTCOME MATCHES "^(fails|succeeds)$" OR NOT DEFINED EXPECTED)
  message(FATAL_ERROR "usage: cmake -D OUTCOME=fails|succeeds -D EXPECTED=REGEX -P "
                      "expect-outcome.cmake -- COMMAND...")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message("${output}")
set(wrong)
if(OUTCOME STREQUAL "fails" AND NOT status MATCHES "^[1-9][0-9]*$")
  list(APPEND wrong "The command did not fail with a status: ${status}")
elseif(OUTCOME STREQUAL "succeeds" AND NOT status STREQUAL "0")
  list(APPEND wrong "The command did not succeed: ${status}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  list(APPEND wrong "The output does not match: ${EXPECTED}")
endif()
# Said plainly, as message(FATAL_ERROR) would wrap the lines.
if(wrong)
  list(JOIN wrong "\n" wrong)
  message("${wrong}")
  message(FATAL_ERROR "The command did not end as the test expects")
endif()
