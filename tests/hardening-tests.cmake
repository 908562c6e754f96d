# The hardening that the build adds, and the user's flags winning over it:
# this project built on its own, checked in its compile lines and binaries.

# Where the user's flags choose no kind, every flag of the project's is
# added: under the user's warning options and from a build path holding the
# words that a compiler's diagnostics hold.
set(warning_options "-Wno-unknown-pragmas -Wno-ignored-attributes")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  string(APPEND warning_options " -Wno-unknown-warning-option")
endif()
add_hardening_test(ProjectHardening.UnderWarningOptions check-project-hardening
                   "-DCMAKE_CXX_FLAGS=${warning_options}")
add_hardening_test("ProjectHardening.FromPath unknown ignored warning not supported"
                   check-project-hardening)
# Fortification wherever the compile lines optimise, and nowhere else: in
# RelWithDebInfo and MinSizeRel (-Os), without a build type under the user's
# -O2, not in Debug.
if(NOT multi_config)
  add_hardening_test(ProjectHardening.RelWithDebInfo check-project-hardening
                     -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  add_hardening_test(ProjectHardening.MinSizeRel check-project-hardening
                     -DCMAKE_BUILD_TYPE=MinSizeRel)
  add_hardening_test(ProjectHardening.OptimisedByUserFlags check-project-hardening
                     -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O2)
  add_hardening_test(ProjectHardening.Debug check-project-hardening
                     -DCMAKE_BUILD_TYPE=Debug)
  # Level 3 over a level that the compiler defines itself, as some
  # distributions' do (here the build's compiler, wrapped), without the
  # macro's redefinition that warnings as errors refuse.
  set(fortifying_compiler ${CMAKE_CURRENT_BINARY_DIR}/fortifying-compiler)
  file(WRITE ${fortifying_compiler} "#!/usr/bin/env bash\nset -euo pipefail\n"
                                    "exec '${CMAKE_CXX_COMPILER}' -D_FORTIFY_SOURCE=2 \"$@\"\n")
  file(CHMOD ${fortifying_compiler} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_hardening_test(ProjectHardening.OverCompilersFortification check-project-hardening
                     -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${fortifying_compiler}
                     -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
endif()
# Without its hardening, the project adds none and says nothing of it.
add_hardening_test(ProjectHardening.Off check-project-hardening
                   -DBIGGEST_SMALLEST_HARDEN=OFF CHECK_OPTIONS -D HARDENED=OFF)
set_tests_properties(ProjectHardening.Off PROPERTIES FAIL_REGULAR_EXPRESSION
                                                     "Hardening (added|left|lacking)")

# Built on its own without a build type, the project takes its defaults: a
# Release build, optimised and fortified, of a static, hardened program, with
# its install rules and without the tests. A multi-config generator has no
# build type to default.
if(NOT multi_config)
  add_build_and_test(
    Defaults.TopLevel ${PROJECT_SOURCE_DIR}
    LABELS own-settings
    OPTIONS -UCMAKE_BUILD_TYPE -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    TEST_COMMAND
      grep --no-filename --extended-regexp
      "^(BIGGEST_SMALLEST_(STATIC|HARDEN|INSTALL|INSTALL_PROGRAM)|BUILD_TESTING|CMAKE_BUILD_TYPE):|main.cpp.o -c"
      CMakeCache.txt compile_commands.json)
  set_tests_properties(
    Defaults.TopLevel
    PROPERTIES
      PASS_REGULAR_EXPRESSION
      "HARDEN:BOOL=ON\nBIGGEST_SMALLEST_INSTALL:BOOL=ON\nBIGGEST_SMALLEST_INSTALL_PROGRAM:BOOL=ON\nBIGGEST_SMALLEST_STATIC:BOOL=ON\nBUILD_TESTING:BOOL=OFF\nCMAKE_BUILD_TYPE:STRING=Release\n.* -D_FORTIFY_SOURCE=3 [^\n]*-O3 [^\n]*main\\.cpp")
endif()

# A path map of the user's own is kept: the project adds none of its own,
# which would win, coming later on the command line.
add_build_and_test(
  PathMaps.UserMapKept ${PROJECT_SOURCE_DIR}
  LABELS own-settings
  OPTIONS "-DCMAKE_CXX_FLAGS=-g -ffile-prefix-map=/=/kept/"
  TEST_COMMAND readelf --debug-dump=info ${config_subdir}libbiggest-smallest.a)
set_tests_properties(PathMaps.UserMapKept PROPERTIES PASS_REGULAR_EXPRESSION
                                                     "DW_AT_name[^\n]*: /kept/")

# The user's own choice in each kind of protection wins, wherever the user's
# flags make it and however they spell it, as it comes after the project's
# flag: this project built on its own with the opposite of each of its
# hardening flags, and checked in the program and library it made.
set(user_hardening_compile_flags
    "-fstack-protector-all -fno-stack-clash-protection ${control_flow_off} -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=1")
# -U_FORTIFY_SOURCE alone is a choice too, of no fortification.
string(REPLACE " -D_FORTIFY_SOURCE=1" "" user_unfortified_flags
               "${user_hardening_compile_flags}")
# The linker's choices in each spelling that the compiler driver passes on,
# and all of the user's choices in response files, which configure cannot
# read: each case NAME, CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS. A path with
# spaces is quoted, as the build's own shell reads the flags.
set(response_files "${CMAKE_CURRENT_BINARY_DIR}/response files")
file(WRITE "${response_files}/flags.rsp" "${user_unfortified_flags}\n")
file(WRITE "${response_files}/lazy.rsp" "-Wl,-z,lazy -Wl,-z,norelro -Wl,-z,execstack\n")
set(user_spellings
    Joined "${user_unfortified_flags}" "-Wl,-z,lazy,-z,norelro,-z,execstack"
    Apart "${user_unfortified_flags}" "-Wl,-z -Wl,lazy -Wl,-z -Wl,norelro -Wl,-z -Wl,execstack"
    Glued "${user_unfortified_flags}" "-Wl,-zlazy -Wl,-znorelro -Wl,-zexecstack"
    Xlinker "${user_unfortified_flags}" "-Xlinker -z -Xlinker lazy -Xlinker -znorelro -Xlinker -z -Xlinker execstack"
    Driver "${user_unfortified_flags}" "-z lazy -z norelro -z execstack"
    ResponseFiles "\"@${response_files}/flags.rsp\"" "\"@${response_files}/lazy.rsp\"")
# GCC's driver takes -z glued to its keyword too; clang's does not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND user_spellings DriverGlued "${user_unfortified_flags}" "-zlazy -znorelro -zexecstack")
endif()
while(user_spellings)
  list(POP_FRONT user_spellings spelling compile_flags linker_flags)
  set(user_linker_flags_${spelling} "${linker_flags}")
  add_hardening_test(UserHardening.${spelling} check-user-hardening
                     "-DCMAKE_CXX_FLAGS=${compile_flags}"
                     "-DCMAKE_EXE_LINKER_FLAGS=${linker_flags}")
endwhile()
add_hardening_test(
  UserHardening.PerConfiguration check-user-hardening
  "-DCMAKE_CXX_FLAGS_$<UPPER_CASE:$<CONFIG>>=${user_hardening_compile_flags}"
  "-DCMAKE_EXE_LINKER_FLAGS_$<UPPER_CASE:$<CONFIG>>=${user_linker_flags_Xlinker}")

# A choice in the linker flags of one type of target is made for that type
# alone: here the program binds lazily and the shared library goes without
# RELRO, and each has the project's flag in the other.
add_build_and_test(
  UserHardening.PerTypeOfTarget ${PROJECT_SOURCE_DIR}
  LABELS own-settings
  OPTIONS -DBUILD_SHARED_LIBS=ON -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,lazy
          -DCMAKE_SHARED_LINKER_FLAGS=-Wl,-z,norelro
  TEST_COMMAND readelf -d -l -W ${config_subdir}biggest-smallest
               ${config_subdir}libbiggest-smallest.so)
set_tests_properties(
  UserHardening.PerTypeOfTarget
  PROPERTIES
    PASS_REGULAR_EXPRESSION
    "File: ([^\n]*/)?biggest-smallest\n.*GNU_RELRO.*File: ([^\n]*/)?libbiggest-smallest.so\n.*BIND_NOW"
    FAIL_REGULAR_EXPRESSION
    "BIND_NOW.*File: ([^\n]*/)?libbiggest-smallest.so\n|File: ([^\n]*/)?libbiggest-smallest.so\n.*GNU_RELRO")
