# What configure refuses, reports and records: nested configures of this
# project under the settings that each case gives it.

# Asked for sanitizers and a static program together, configure stops.
configure_command(configure Configure.RefusesSanitizersWithStaticProgram
                  -DCMAKE_CXX_FLAGS=-fsanitize=address)
add_failure_test(Configure.RefusesSanitizersWithStaticProgram
                 "CMake Error.*add[ \n]+-DBIGGEST_SMALLEST_STATIC=OFF" ${configure})
set_tests_properties(Configure.RefusesSanitizersWithStaticProgram
                     PROPERTIES ENVIRONMENT_MODIFICATION "${without_environment_flags}"
                                LABELS own-settings)

# On a C library without strerrordesc_np (here: told that it lacks it),
# configure stops, saying what the program needs.
configure_command(configure Configure.RefusesACLibraryWithoutStrerrordescNp
                  -DBIGGEST_SMALLEST_HAVE_STRERRORDESC_NP=0)
add_failure_test(
  Configure.RefusesACLibraryWithoutStrerrordescNp
  "CMake Error.*lacks strerrordesc_np, which the program needs:[ \n]+build[ \n]+on[ \n]+Linux[ \n]+with[ \n]+glibc[ \n]+2\\.32[ \n]+or[ \n]+later"
  ${configure})
set_tests_properties(Configure.RefusesACLibraryWithoutStrerrordescNp
                     PROPERTIES ENVIRONMENT_MODIFICATION "${without_environment_flags}"
                                LABELS own-settings)

# Where a tool that tests run is missing (here: all of them, none searched
# for where they are), CI's configure stops, naming the tests. Given by its
# full path, the compiler is found there; a toolchain file would name it
# again, to be searched for.
add_failure_test(
  Configure.StopsWithoutATestToolInCI
  "CMake Error[^\n]*\n *strace is not installed, and these tests need it:[ \n]+Program"
  ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B
  ${CMAKE_CURRENT_BINARY_DIR}/without-a-test-tool --fresh
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DBUILD_TESTING=ON
  -G ${CMAKE_GENERATOR} -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}
  -DBIGGEST_SMALLEST_TEST_TOOLS_REQUIRED=ON "-DCMAKE_IGNORE_PATH=/usr/bin$<SEMICOLON>/bin")
set_tests_properties(Configure.StopsWithoutATestToolInCI
                     PROPERTIES ENVIRONMENT_MODIFICATION "${without_environment_flags}"
                                LABELS own-settings)

# Where the toolchain cannot link a static PIE (here: told that it cannot),
# configure says so and the program is linked dynamically.
add_build_and_test(
  Configure.LinksDynamicallyWithoutStaticPie ${PROJECT_SOURCE_DIR}
  LABELS own-settings
  OPTIONS -DBIGGEST_SMALLEST_TOOLCHAIN_LACKS=-static-pie
  TEST_COMMAND readelf -l ${config_subdir}biggest-smallest)
set_tests_properties(
  Configure.LinksDynamicallyWithoutStaticPie
  PROPERTIES PASS_REGULAR_EXPRESSION
             "cannot link a static PIE.*Requesting program interpreter")

# Configure says which kinds of protection it added ahead of the user's flags
# (all of them, whatever the user's flags choose, as those come after) and
# which the toolchain lacks (here: told that it lacks one), configured as a
# subproject of tests/consumer.
add_test(
  NAME Configure.SaysWhichHardeningItAdded
  COMMAND
    ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/consumer -B
    ${CMAKE_CURRENT_BINARY_DIR}/says-which-hardening --fresh ${nested_toolchain}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_FLAGS=-fno-stack-protector
    "-DBIGGEST_SMALLEST_TOOLCHAIN_LACKS=-z now"
    -DBIGGEST_SMALLEST_SOURCE_DIR=${PROJECT_SOURCE_DIR})
set_tests_properties(
  Configure.SaysWhichHardeningItAdded
  PROPERTIES
    ENVIRONMENT_MODIFICATION "${without_environment_flags}"
    TIMEOUT ${configure_timeout}
    LABELS own-settings
    PASS_REGULAR_EXPRESSION
    "Hardening added ahead of the user's flags: stack-protector, stack-clash-protection, control-flow-protection, relro, noexecstack, fortify-source\n[^\n]*lacking in the toolchain: bind-now\n"
    FAIL_REGULAR_EXPRESSION "CMake Error|left to the user")

# Configure says where it fortifies: wherever the compile lines optimise, by
# the build type's flags or the user's, the last -O option winning, in a
# build of this project on its own and in a parent's, with no build type too;
# and where the user's flags define or undefine _FORTIFY_SOURCE, that it is
# theirs, and where it then does nothing. Each case: NAME, AS_SUBPROJECT or
# -, the build type (- for none), the user's flags as an option (a parent's
# directory options are tests/consumer's CONSUMER_COMPILE_OPTIONS), and what
# configure says: fortified, the configurations left unfortified, or user
# (followed by those where the user's definition does nothing). With no
# flags given, a package build's environment (CXXFLAGS=-g -O2, set below)
# must not reach the nested configure.
set(fortify_cases
    Debug - Debug "-DCMAKE_CXX_FLAGS=" Debug
    DebugWithNoFlagsGiven - Debug -DBIGGEST_SMALLEST_HARDEN=ON Debug
    OptimisedByUserFlags - None -DCMAKE_CXX_FLAGS=-O2 fortified
    OptimisedForDebugging - Debug "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g" fortified
    LastLevelWins - None "-DCMAKE_CXX_FLAGS=-O2 -O0" None
    ParentWithoutBuildType AS_SUBPROJECT - -DCMAKE_CXX_FLAGS=-O2 fortified
    ParentWithoutBuildTypeOrLevel AS_SUBPROJECT - "-DCMAKE_CXX_FLAGS=" "no build type"
    ParentOptimisesInItsOptions AS_SUBPROJECT - -DCONSUMER_COMPILE_OPTIONS=-O2 fortified
    UserUndefines - Release -DCMAKE_CXX_FLAGS=-U_FORTIFY_SOURCE user
    UserDefinesPerConfiguration - Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -D_FORTIFY_SOURCE=2" user
    ParentDefinesInItsOptions AS_SUBPROJECT Release
    -DCONSUMER_COMPILE_OPTIONS=-D_FORTIFY_SOURCE=2 user
    UserDefinesUnoptimised - Debug -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 "user Debug")
while(fortify_cases)
  list(POP_FRONT fortify_cases name where build_type option says)
  set(name Configure.SaysWhereItFortifies.${name})
  set(options)
  if(where STREQUAL "AS_SUBPROJECT")
    set(options AS_SUBPROJECT)
  endif()
  if(build_type STREQUAL "-")
    set(build_type "")
  endif()
  set(fail "left to the user|does not optimise")
  if(says STREQUAL "fortified")
    set(expected "added ahead of the user's flags: [^\n]*noexecstack, fortify-source\n")
  elseif(says MATCHES "^user ?(.*)")
    set(expected "added ahead of the user's flags: [^\n]*noexecstack\n.*left to the user's flags: fortify-source")
    if(CMAKE_MATCH_1)
      string(APPEND expected ", which does nothing where the build does not optimise \\(${CMAKE_MATCH_1}\\)")
      set(fail "left out where")
    else()
      set(fail "does not optimise")
    endif()
    string(APPEND expected "\n")
  else()
    set(expected "added ahead of the user's flags: [^\n]*noexecstack\n.*does not optimise: fortify-source \\(${says}\\)\n")
    set(fail "left to the user")
  endif()
  add_configure_test(${name} "${expected}" ${options} "-DCMAKE_BUILD_TYPE=${build_type}"
                     "${option}")
  set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${fail}")
endwhile()
# The environment that a package build exports, which the nested configure
# must not take.
set_tests_properties(Configure.SaysWhereItFortifies.DebugWithNoFlagsGiven
                     PROPERTIES ENVIRONMENT "CXXFLAGS=-g -O2;LDFLAGS=-Wl,-z,relro")
# A multi-config generator fortifies its optimised configurations alone;
# without Ninja the test is listed as not run.
add_configure_test(
  Configure.SaysWhereItFortifies.MultiConfig
  "fortify-source \\(Release, RelWithDebInfo\\)\n.*does not optimise: fortify-source \\(Debug\\)\n"
  -G "Ninja Multi-Config")
if(NOT BIGGEST_SMALLEST_ninja_EXECUTABLE)
  set_tests_properties(Configure.SaysWhereItFortifies.MultiConfig PROPERTIES DISABLED ON)
endif()

# A flag that the toolchain accepts with a warning naming it counts as not
# applied, in whatever language the environment asks the toolchain's messages
# in: the probes read them in English. GCC translates its messages (with
# gcc-NN-locales), so it is asked in German too, and the linker in French
# (binutils has it); where they are not translated, that test skips, which
# configure names for the compiler. clang has its messages in English alone.
set(probe_languages English)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(warned_flag -Wstrict-prototypes)  # valid for C, not for C++
  list(APPEND probe_languages German)
else()
  set(warned_flag -Wno-such-warning)
endif()
set(german_environment LC_ALL=C.UTF-8 LANGUAGE=de)
set(untranslated_reason "The compiler's messages are not translated here")
if("German" IN_LIST probe_languages)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${german_environment} ${CMAKE_CXX_COMPILER}
                          ${warned_flag} -fsyntax-only -x c++ /dev/null
                  OUTPUT_VARIABLE messages ERROR_VARIABLE messages)
  if(messages MATCHES "warning:")
    skip_is_declared(declared FlagProbe.WarnedFlagNotApplied.German "${untranslated_reason}")
    string(REGEX MATCH "^[0-9]+" gcc_major ${CMAKE_CXX_COMPILER_VERSION})
    set(untranslated "the compiler's messages are not in German (gcc-${gcc_major}-locales has them)")
    if(NOT declared)
      message(FATAL_ERROR "${untranslated}, and this test needs them: FlagProbe.WarnedFlagNotApplied.German")
    endif()
    message(WARNING "${untranslated}, so these tests skip: FlagProbe.WarnedFlagNotApplied.German")
  endif()
endif()
# Each case: its name, the stage, the flag, and the language of the
# environment (C: English, untranslated).
set(flag_probe_cases English COMPILE ${warned_flag} C LinkerInFrench LINK "-z no-such-keyword" fr)
if("German" IN_LIST probe_languages)
  list(APPEND flag_probe_cases German COMPILE ${warned_flag} de)
endif()
while(flag_probe_cases)
  list(POP_FRONT flag_probe_cases case stage flag language)
  set(name FlagProbe.WarnedFlagNotApplied.${case})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/flag-probe -B
                   ${CMAKE_CURRENT_BINARY_DIR}/${name} --fresh
                   -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DSTAGE=${stage} "-DFLAG=${flag}"
                   -DSKIP_UNLESS_TRANSLATED=$<NOT:$<STREQUAL:${language},C>>)
  set(environment LC_ALL=C)
  if(NOT language STREQUAL "C")
    set(environment LC_ALL=C.UTF-8 LANGUAGE=${language})
    skip_where_said(${name} "${untranslated_reason}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${configure_timeout}
                                          LABELS own-settings)
endwhile()
