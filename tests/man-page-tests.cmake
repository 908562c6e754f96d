# The manual page renders without a warning; without groff the test is listed
# as not run.
add_test(NAME ManPage.RendersWithoutWarnings
         COMMAND ${BIGGEST_SMALLEST_groff_EXECUTABLE} -man -ww -z
                 ${PROJECT_BINARY_DIR}/man/biggest-smallest.1)
set_tests_properties(ManPage.RendersWithoutWarnings
                     PROPERTIES FAIL_REGULAR_EXPRESSION ".")
if(NOT BIGGEST_SMALLEST_groff_EXECUTABLE)
  set_tests_properties(ManPage.RendersWithoutWarnings PROPERTIES DISABLED ON)
endif()

# The manual page names the version it describes.
string(REPLACE "." "\\." version_regex ${PROJECT_VERSION})
add_test(NAME ManPage.CarriesTheVersion
         COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_BINARY_DIR}/man/biggest-smallest.1)
set_tests_properties(ManPage.CarriesTheVersion PROPERTIES PASS_REGULAR_EXPRESSION
                     "^\\.TH [^\n]*\"biggest-smallest ${version_regex}\"")

# The manual page tells what the program does: its examples, its description
# of the output and its exit statuses.
# It runs the program, as the host's own child process: not of a cross build.
set(man_page_tests ManPage.RendersWithoutWarnings ManPage.CarriesTheVersion)
if(CMAKE_CROSSCOMPILING)
  message(STATUS "ManPage.TellsWhatTheProgramDoes is left out: the host cannot "
                 "run a cross-built program as its child process")
else()
  add_test(NAME ManPage.TellsWhatTheProgramDoes
           COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:biggest-smallest>
                   -D MAN_PAGE=${PROJECT_BINARY_DIR}/man/biggest-smallest.1 -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-man-page.cmake)
  list(APPEND man_page_tests ManPage.TellsWhatTheProgramDoes)
endif()

# The tests of the code and of the files built here, which take seconds; the
# nested builds and installs take the rest of the suite's time.
set_tests_properties(${man_page_tests} PROPERTIES LABELS fast)
