# Tools that some tests run. Without one, those tests skip, saying why, and
# configure names them; with BIGGEST_SMALLEST_TEST_TOOLS_REQUIRED (which the
# presets take from the environment's CI), configure stops instead, so that
# no run in CI shrinks unseen.
option(BIGGEST_SMALLEST_TEST_TOOLS_REQUIRED
       "Stop configure where a tool that tests run is missing" OFF)
set(tests_without_strace
    "ProgramOutputTest.WritesEachLineWithOneCallThenClosesOutput, ProgramInjectedFaultTest.*, ProgramAddressSpaceLimitTest.AtTheLeastThatARunNeedsReportsAnUnknownNumber, ProgramStackLimitTest.AtTheLeastThatARunNeedsReportsAnUnknownNumber")
set(tests_without_pkg-config "Consumer.PkgConfig*")
set(tests_without_groff "ManPage.RendersWithoutWarnings")
set(tests_without_ninja "Configure.SaysWhereItFortifies.MultiConfig")
set(tests_without_clang-tidy "Consumer.Subproject.ClangTidy")
foreach(tool strace pkg-config groff ninja clang-tidy)
  find_program(BIGGEST_SMALLEST_${tool}_EXECUTABLE ${tool})
  if(NOT BIGGEST_SMALLEST_${tool}_EXECUTABLE)
    if(BIGGEST_SMALLEST_TEST_TOOLS_REQUIRED)
      message(FATAL_ERROR "${tool} is not installed, and these tests need it: ${tests_without_${tool}}")
    endif()
    message(WARNING "${tool} is not installed, so these tests skip: ${tests_without_${tool}}")
  endif()
endforeach()

# With the same switch, as in CI, a test skips only where its preset declares
# that skip, in a cache entry BIGGEST_SMALLEST_DECLARED_SKIP_<WHAT> whose
# value is "TESTS: REASON" (TESTS a pattern of test names, * standing for any
# characters, REASON what the tests say when they skip); any other skip
# fails, since it would hide what the test checks. Elsewhere, as in the
# README's command, a test may skip wherever the build does not promise what
# it checks, saying why.
set(skips_must_be_declared 0)
if(BIGGEST_SMALLEST_TEST_TOOLS_REQUIRED)
  set(skips_must_be_declared 1)
endif()
set(declared_skip_tests)
set(declared_skip_reasons)
set(declared_skips_source)
get_cmake_property(cache_entries CACHE_VARIABLES)
foreach(entry IN LISTS cache_entries)
  if(NOT entry MATCHES "^BIGGEST_SMALLEST_DECLARED_SKIP_")
    continue()
  endif()
  # Read as a variable, not as $CACHE{}, so that CMake counts it as used.
  if(NOT "${${entry}}" MATCHES "^([^ ]+): ([^;]+)$")
    message(FATAL_ERROR "${entry} is not \"TESTS: REASON\": ${${entry}}")
  endif()
  list(APPEND declared_skip_tests "${CMAKE_MATCH_1}")
  list(APPEND declared_skip_reasons "${CMAKE_MATCH_2}")
  string(APPEND declared_skips_source
         "    {R\"skip(${CMAKE_MATCH_1})skip\", R\"skip(${CMAKE_MATCH_2})skip\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/declared_skips.h @ONLY CONTENT [[
#pragma once
// Written by tests/CMakeLists.txt from the build's cache.
#include <array>
#define SKIPS_MUST_BE_DECLARED @skips_must_be_declared@
struct DeclaredSkip {
  const char* tests;
  const char* reason;
};
inline constexpr auto declaredSkips = std::to_array<DeclaredSkip>({
@declared_skips_source@    {nullptr, nullptr}});
]])

# skip_is_declared(VAR TEST REASON): VAR is ON where TEST may skip for REASON:
# anywhere but in CI, and in CI where a declared skip names them.
function(skip_is_declared var test reason)
  set(${var} ON PARENT_SCOPE)
  if(NOT skips_must_be_declared)
    return()
  endif()
  foreach(tests reason_declared IN ZIP_LISTS declared_skip_tests declared_skip_reasons)
    string(REGEX REPLACE "[.+?^$()|[]" "\\\\\\0" tests_regex "${tests}")
    string(REPLACE "*" ".*" tests_regex "${tests_regex}")
    if(test MATCHES "^${tests_regex}$" AND reason STREQUAL reason_declared)
      return()
    endif()
  endforeach()
  set(${var} OFF PARENT_SCOPE)
endfunction()

# skip_where_said(TEST REASON...): TEST is listed as skipped where its output
# holds one of the REASONs that it may skip for (skip_is_declared), and fails
# where its output holds another.
function(skip_where_said test)
  set(skip)
  set(fail)
  foreach(reason IN LISTS ARGN)
    string(REGEX REPLACE "[.+*?^$()|[]" "\\\\\\0" reason_regex "${reason}")
    skip_is_declared(declared ${test} "${reason}")
    if(declared)
      list(APPEND skip "${reason_regex}")
    else()
      list(APPEND fail "${reason_regex}")
    endif()
  endforeach()
  if(skip)
    set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "${skip}")
  endif()
  if(fail)
    set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "${fail}")
  endif()
endfunction()
