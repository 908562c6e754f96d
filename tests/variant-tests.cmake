# What a preset's build is, which the preset states itself, each fact as
# BIGGEST_SMALLEST_EXPECT_FACT, beside its name as BIGGEST_SMALLEST_VARIANT,
# and Variant.* checks in what the build made (check-variant.cmake).
# add_variant_test(NAME FACT [-D VAR=VALUE...]) adds Variant.NAME, which
# gives check-variant.cmake the files it reads and the other -D options; in
# a build from a preset, a fact that the preset does not state fails it.
# Presets.StateWhatTheyAre holds every preset with tests to stating each.
set(variant_facts)
function(add_variant_test name fact)
  set(variant_facts ${variant_facts} ${fact} PARENT_SCOPE)
  if(NOT DEFINED BIGGEST_SMALLEST_VARIANT)
    return()
  endif()
  set(stated)
  if(DEFINED BIGGEST_SMALLEST_EXPECT_${fact})
    string(REPLACE ";" "$<SEMICOLON>" stated "-D STATED=${BIGGEST_SMALLEST_EXPECT_${fact}}")
  endif()
  add_test(
    NAME Variant.${name}
    COMMAND
      ${CMAKE_COMMAND} -D FACT=${fact} ${stated} -D VARIANT=${BIGGEST_SMALLEST_VARIANT}
      -D READELF=${CMAKE_READELF} -D PROGRAM=$<TARGET_FILE:biggest-smallest>
      -D LIBRARY=$<TARGET_FILE:biggest-smallest_functions>
      "-D OBJECTS=$<TARGET_OBJECTS:biggest-smallest_functions>"
      -D TESTS=$<TARGET_FILE:functions_test> ${ARGN} -P
      ${CMAKE_CURRENT_SOURCE_DIR}/check-variant.cmake)
  set_tests_properties(Variant.${name} PROPERTIES LABELS fast TIMEOUT ${quick_timeout})
endfunction()
add_variant_test(Compiler COMPILER)
add_variant_test(BuildType BUILD_TYPE -D BUILT=$<CONFIG>)
add_variant_test(Sanitizers SANITIZERS)
add_variant_test(Library LIBRARY)
add_variant_test(Program PROGRAM)
add_variant_test(Processor PROCESSOR
                 "-D EMULATOR=$<TARGET_PROPERTY:functions_test,CROSSCOMPILING_EMULATOR>")
add_variant_test(Coverage COVERAGE)
add_variant_test(StandardLibrary STANDARD_LIBRARY)
add_variant_test(InterproceduralOptimization LTO)
# The allocation trap preloaded into the program's runs.
if(allocation_trap_applies)
  set(allocation_trap ON)
else()
  set(allocation_trap OFF)
endif()
add_variant_test(AllocationTrapApplies ALLOCATION_TRAP -D BUILT=${allocation_trap})
# clang-tidy run over the benchmarks as they are compiled.
set(benchmarks_linted OFF)
if(TARGET functions_bench)
  get_target_property(bench_tidy functions_bench CXX_CLANG_TIDY)
  if(bench_tidy MATCHES "clang-tidy")
    set(benchmarks_linted ON)
  endif()
endif()
add_variant_test(BenchmarksLinted BENCHMARKS_LINTED -D BUILT=${benchmarks_linted})
# A statement that the build is not fails its test: here, the other way of
# linking the program.
if(DEFINED BIGGEST_SMALLEST_VARIANT)
  if(program_is_static)
    set(other_program dynamic)
  else()
    set(other_program static)
  endif()
  add_failure_test(
    Variant.RefusesAStatementThatTheBuildIsNot
    "PROGRAM: the preset states ${other_program}, the build made" ${CMAKE_COMMAND}
    -D FACT=PROGRAM -D STATED=${other_program} -D READELF=${CMAKE_READELF}
    -D PROGRAM=$<TARGET_FILE:biggest-smallest> -P ${CMAKE_CURRENT_SOURCE_DIR}/check-variant.cmake)
  set_tests_properties(Variant.RefusesAStatementThatTheBuildIsNot
                       PROPERTIES LABELS fast TIMEOUT ${quick_timeout})
endif()

# Every preset that builds the tests states each fact above and its own name,
# and each of its workflows tests the configurations that it states.
add_test(NAME Presets.StateWhatTheyAre
         COMMAND ${CMAKE_COMMAND} -D PRESETS=${PROJECT_SOURCE_DIR}/CMakePresets.json
                 "-D FACTS=${variant_facts}" -P
                 ${CMAKE_CURRENT_SOURCE_DIR}/check-presets.cmake)
set_tests_properties(Presets.StateWhatTheyAre PROPERTIES LABELS fast TIMEOUT ${quick_timeout})
