# The helpers that make the tests: how long each kind may take, a command
# that must fail or succeed with a message, and the nested builds and
# configures of this project and of tests/consumer.

# The nested builds labelled own-settings take nothing from the build under
# test but its compiler, generator and configuration: a variant of the dev
# build that changes none of those would run them again for nothing, so its
# test preset leaves them out. Every configure test and hardening test is one.

# A test may take as long as the test preset's timeout, but for the nested
# configures and builds, which may take these; far beyond what each takes
# on a loaded machine, so that a hang fails in minutes.
set(configure_timeout 300)
set(build_timeout 900)

# expect_outcome(VAR OUTCOME EXPECTED COMMAND...): sets VAR to a command that
# runs COMMAND and passes only where it ends as OUTCOME says (fails: with a
# status other than 0; succeeds: with 0) and its output matches the regular
# expression EXPECTED. A semicolon in COMMAND's arguments is spelt
# $<SEMICOLON>.
set(expect_outcome_script ${CMAKE_CURRENT_SOURCE_DIR}/expect-outcome.cmake)
function(expect_outcome var outcome expected)
  set(${var} ${CMAKE_COMMAND} -DOUTCOME=${outcome} "-DEXPECTED=${expected}" -P
             ${expect_outcome_script} -- ${ARGN} PARENT_SCOPE)
endfunction()

# add_failure_test(NAME EXPECTED COMMAND...): passes only where COMMAND fails
# and says what the regular expression EXPECTED matches.
function(add_failure_test name expected)
  expect_outcome(command fails "${expected}" ${ARGN})
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${configure_timeout})
endfunction()

get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(multi_config)
  set(config_subdir "$<CONFIG>/")
endif()

# add_build_and_test(NAME SOURCE_DIR [OPTIONS ...] TEST_COMMAND ...): builds
# another project (this one, or tests/consumer) afresh with this build's
# compiler, generator, configuration under test and library directory, then
# runs TEST_COMMAND in its build tree, which the command names as the
# working directory: ".", and its files by paths relative to it (under
# ${config_subdir} for a multi-config generator). -UCMAKE_BUILD_TYPE among
# the OPTIONS leaves the build type unset. LABELS are the test's labels.
include(GNUInstallDirs)
# Each nested build or configure has the flags that its test gives it, and
# none from the environment of the build under test (a package build exports
# CXXFLAGS and LDFLAGS).
set(without_environment_flags "CXXFLAGS=unset:;LDFLAGS=unset:")
# A cross build's nested builds are cross builds too, their tests run by the
# same emulator.
set(nested_toolchain)
if(CMAKE_TOOLCHAIN_FILE)
  set(nested_toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
endif()

function(add_build_and_test name source_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OPTIONS;TEST_COMMAND;LABELS")
  add_test(
    NAME ${name}
    COMMAND
      ${CMAKE_CTEST_COMMAND} --build-and-test ${source_dir}
      ${CMAKE_CURRENT_BINARY_DIR}/${name}/$<CONFIG> --build-generator
      ${CMAKE_GENERATOR} --build-config $<CONFIG> --build-options --fresh
      ${nested_toolchain} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCMAKE_BUILD_TYPE=$<CONFIG>
      -DCMAKE_INSTALL_LIBDIR=${CMAKE_INSTALL_LIBDIR}
      ${arg_OPTIONS} --test-command ${arg_TEST_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION
                                          "${without_environment_flags}"
                                          TIMEOUT ${build_timeout})
  if(arg_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()

# The command that configures this project afresh, in a directory of NAME's,
# with OPTIONs.
function(configure_command var name)
  set(${var} ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B
             ${CMAKE_CURRENT_BINARY_DIR}/${name} --fresh ${nested_toolchain}
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} ${ARGN} PARENT_SCOPE)
endfunction()

# add_configure_test(NAME EXPECTED [AS_SUBPROJECT] OPTION...): configures
# this project afresh with OPTIONs (AS_SUBPROJECT: as tests/consumer's
# subproject, tests/consumer being the top level); passes where configure
# succeeds and its output matches the regular expression EXPECTED.
function(add_configure_test name expected)
  set(options ${ARGN})
  set(source_dir ${PROJECT_SOURCE_DIR})
  if(options MATCHES "^AS_SUBPROJECT(;|$)")
    list(POP_FRONT options)
    set(source_dir ${CMAKE_CURRENT_SOURCE_DIR}/consumer)
    list(PREPEND options -DBIGGEST_SMALLEST_SOURCE_DIR=${PROJECT_SOURCE_DIR})
  endif()
  expect_outcome(
    command succeeds "${expected}"
    ${CMAKE_COMMAND} -S ${source_dir} -B ${CMAKE_CURRENT_BINARY_DIR}/${name} --fresh
    ${nested_toolchain} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} ${options})
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(
    ${name} PROPERTIES ENVIRONMENT_MODIFICATION "${without_environment_flags}"
                       TIMEOUT ${configure_timeout} LABELS own-settings)
endfunction()

# add_hardening_test(NAME CHECK OPTION... [CHECK_OPTIONS -D VAR=VALUE...]):
# this project built on its own with OPTIONs, its compile commands exported,
# then checked by consumer/CHECK.cmake, given the CHECK_OPTIONS.
function(add_hardening_test name check)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "CHECK_OPTIONS")
  add_build_and_test(
    ${name} ${PROJECT_SOURCE_DIR}
    LABELS own-settings
    OPTIONS ${arg_UNPARSED_ARGUMENTS} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    TEST_COMMAND
      ${CMAKE_COMMAND} -D BUILD_DIR=. -D PROGRAM=${config_subdir}biggest-smallest
      -D LIBRARY=${config_subdir}libbiggest-smallest.a
      -D PROCESSOR_FACTS=${processor_facts} ${arg_CHECK_OPTIONS} -P
      ${CMAKE_CURRENT_SOURCE_DIR}/consumer/${check}.cmake)
endfunction()
