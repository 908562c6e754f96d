# Fails unless the manual page tells what the program does: its EXAMPLES,
# run as a shell script with the program first on PATH, write the lines that
# they show (each "$ " line is a command, the lines after it what it
# writes); the description gives the two lines in the order that the program
# writes them; and EXIT STATUS gives the status of a run that succeeds and
# of one whose write fails.
#
#   cmake -D PROGRAM=... -D MAN_PAGE=... -P this

file(READ ${MAN_PAGE} page)
if(NOT page MATCHES "\n\\.EX\n(.*)\n\\.EE\n")
  message(FATAL_ERROR "${MAN_PAGE} has no example")
endif()
string(REPLACE "\n" ";" lines "${CMAKE_MATCH_1}")
set(script)
set(shown)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\$ (.*)")
    string(APPEND script "${CMAKE_MATCH_1}\n")
  else()
    string(APPEND shown "${line}\n")
  endif()
endforeach()
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
execute_process(COMMAND sh -c "PATH='${program_dir}':$PATH\n${script}"
                OUTPUT_VARIABLE written ERROR_VARIABLE written)
if(NOT written STREQUAL shown)
  message(FATAL_ERROR "The examples show:\n${shown}but write:\n${written}")
endif()

execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE success)
if(NOT output MATCHES "^([^\n]+)\n([^\n]+)\n$")
  message(FATAL_ERROR "The program writes: ${output}")
endif()
set(words "first the biggest, ${CMAKE_MATCH_1}, then the smallest, ${CMAKE_MATCH_2}.")
string(REGEX REPLACE "[.+*?^$()|[]" "\\\\\\0" words "${words}")
string(REPLACE " " "[ \n]+" words "${words}")
if(NOT page MATCHES "${words}")
  message(FATAL_ERROR "The description does not give the lines as the program "
                      "writes them: ${output}")
endif()

# The statuses that EXIT STATUS lists, in order.
execute_process(COMMAND ${PROGRAM} OUTPUT_FILE /dev/full ERROR_QUIET
                RESULT_VARIABLE failure)
if(NOT page MATCHES "\n\\.SH EXIT STATUS\n(.*)")
  message(FATAL_ERROR "${MAN_PAGE} has no EXIT STATUS")
endif()
string(REGEX REPLACE "\n\\.SH .*" "" section "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\\.TP\n\\.B [^\n]*" listed "${section}")
list(TRANSFORM listed REPLACE "^\\.TP\n\\.B " "")
if(NOT listed STREQUAL "${success};${failure}")
  message(FATAL_ERROR "EXIT STATUS lists ${listed}, not ${success} (success) "
                      "and ${failure} (a failed write)")
endif()
