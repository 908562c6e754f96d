# cmake -D GCOVR=... -D ROOT=... -D OBJECTS=... [-D GCOV_EXECUTABLE=...] -P
# coverage-report.cmake: prints gcovr's summary of main.cpp's lines that the
# tests ran, and fails unless it counts them: a build whose coverage writes
# no notes, or no counters, reports nothing, and that report would pass
# unseen.
cmake_minimum_required(VERSION 3.25)
set(gcov)
if(GCOV_EXECUTABLE)
  set(gcov --gcov-executable "${GCOV_EXECUTABLE}")
endif()
execute_process(COMMAND ${GCOVR} --root ${ROOT} --filter "main\\.cpp$" ${gcov} ${OBJECTS}
                WORKING_DIRECTORY ${ROOT} OUTPUT_VARIABLE report RESULT_VARIABLE status)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gcovr failed (${status})")
endif()
if(NOT report MATCHES "\nmain\\.cpp +([0-9]+) +([0-9]+) ")
  message(FATAL_ERROR "The report has no line of main.cpp")
endif()
if(CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
  message(FATAL_ERROR "The report counts ${CMAKE_MATCH_1} lines of main.cpp, "
                      "${CMAKE_MATCH_2} of them run")
endif()
