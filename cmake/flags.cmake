# The questions the build asks about flags: whether the user's own flags
# hold something (a path map, instrumentation, a _FORTIFY_SOURCE), whether
# they optimise, and which of this project's flags the toolchain really
# applies.

include(CheckCompilerFlag)
include(CheckCXXSourceCompiles)

# biggest_smallest_user_flag_words(VARIABLE STRING...): appends to VARIABLE
# the words of STRINGs, each flags as on a command line or an item of a
# directory's options (whose SHELL: items are command lines too).
function(biggest_smallest_user_flag_words variable)
  set(words ${${variable}})
  foreach(string IN LISTS ARGN)
    string(REGEX REPLACE "^SHELL:" "" string "${string}")
    separate_arguments(string_words UNIX_COMMAND "${string}")
    list(APPEND words ${string_words})
  endforeach()
  set(${variable} ${words} PARENT_SCOPE)
endfunction()

# biggest_smallest_user_flags_match(VARIABLE REGEX): sets VARIABLE to
# whether any of the user's own flags match REGEX: the compiler's and the
# linkers' flags in every configuration (CXXFLAGS and LDFLAGS among them),
# and the options and definitions that a parent set on its directories.
function(biggest_smallest_user_flags_match variable regex)
  set(flags "${CMAKE_CXX_FLAGS}" "${CMAKE_EXE_LINKER_FLAGS}" "${CMAKE_SHARED_LINKER_FLAGS}")
  foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${config}" config)
    list(APPEND flags "${CMAKE_CXX_FLAGS_${config}}" "${CMAKE_EXE_LINKER_FLAGS_${config}}"
         "${CMAKE_SHARED_LINKER_FLAGS_${config}}")
  endforeach()
  foreach(property IN ITEMS COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_OPTIONS)
    get_directory_property(values ${property})
    list(APPEND flags ${values})
  endforeach()
  set(matched OFF)
  if("${flags}" MATCHES "${regex}")
    set(matched ON)
  endif()
  set(${variable} ${matched} PARENT_SCOPE)
endfunction()

# biggest_smallest_user_flags_optimise(VARIABLE CONFIG): sets VARIABLE to
# whether the compile lines of configuration CONFIG (empty: no build type)
# optimise: whether the last -O option of the compiler's flags for it and a
# parent's compile options is any but -O0.
function(biggest_smallest_user_flags_optimise variable config)
  string(TOUPPER "${config}" config)
  get_directory_property(options COMPILE_OPTIONS)
  set(words)
  biggest_smallest_user_flag_words(words "${CMAKE_CXX_FLAGS}"
                                   "${CMAKE_CXX_FLAGS_${config}}" ${options})
  set(level -O0)
  foreach(word IN LISTS words)
    if(word MATCHES "^-O")
      set(level ${word})
    endif()
  endforeach()
  if(level STREQUAL "-O0")
    set(${variable} OFF PARENT_SCOPE)
  else()
    set(${variable} ON PARENT_SCOPE)
  endif()
endfunction()

# biggest_smallest_instrumentation(VARIABLE): sets VARIABLE to what the
# user's flags add to the code, a list of: sanitizers (-fsanitize=), coverage
# (gcov's), profiling (any other -fprofile-, and -pg), tracing
# (-finstrument-functions) and lto (-flto).
function(biggest_smallest_instrumentation variable)
  set(kinds
      sanitizers "-fsanitize="
      coverage "--coverage|-ftest-coverage|-fprofile-arcs"
      profiling "-fprofile-(generate|instr-generate|use|sample)|-pg([^-=A-Za-z0-9_]|$)"
      tracing "-finstrument-functions"
      lto "-flto")
  set(found)
  while(kinds)
    list(POP_FRONT kinds kind regex)
    biggest_smallest_user_flags_match(matched "${regex}")
    if(matched)
      list(APPEND found ${kind})
    endif()
  endwhile()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# biggest_smallest_link_flag_probe(RESULT FLAG...): links a program with
# the FLAGs and caches in RESULT whether it linked without a warning about
# any of them.
function(biggest_smallest_link_flag_probe result)
  # check_linker_flag takes a -z keyword that the linker ignores with a
  # warning (GNU ld's "-z KEYWORD ignored", lld's "unknown -z value: KEYWORD")
  # for applied; here a warning that names a flag's last word counts (the
  # output holds command lines and paths too), read in English as CMake's
  # own checks read theirs.
  foreach(locale_variable IN ITEMS LC_ALL LC_MESSAGES LANG)
    set(saved_${locale_variable} "$ENV{${locale_variable}}")
    set(ENV{${locale_variable}} C)
  endforeach()
  # A flag of two words (-z KEYWORD) is two arguments.
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  list(TRANSFORM CMAKE_REQUIRED_LINK_OPTIONS REPLACE "^(.* .*)$" "SHELL:\\1")
  set(names)
  foreach(flag IN LISTS ARGN)
    string(REGEX REPLACE "^(-Wl,(.*,)?|-z )" "" name "${flag}")
    string(REGEX REPLACE "[.+*?^$()|[]" "\\\\\\0" name "${name}")
    list(APPEND names "${name}")
  endforeach()
  list(JOIN names "|" names)
  check_cxx_source_compiles(
    "int main() { return 0; }" ${result}
    FAIL_REGEX "warning: [^\n]*[^-=A-Za-z0-9_](${names})([^-=A-Za-z0-9_]|$)")
  foreach(locale_variable IN ITEMS LC_ALL LC_MESSAGES LANG)
    set(ENV{${locale_variable}} "${saved_${locale_variable}}")
  endforeach()
endfunction()

# biggest_smallest_probe_together(COMPILE|LINK FLAG...): probes, in one
# build, the FLAGs not decided yet; where the toolchain applies them all, as
# usual toolchains do, each is recorded as applying, so that configure,
# which the tests run many times, needs one probe for them, not one each.
# Otherwise nothing is recorded, and each is probed on its own when asked.
function(biggest_smallest_probe_together stage)
  set(undecided)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_${stage}_APPLIES${flag}" applies)
    if(NOT DEFINED ${applies} AND NOT flag IN_LIST BIGGEST_SMALLEST_TOOLCHAIN_LACKS)
      list(APPEND undecided "${flag}")
    endif()
  endforeach()
  list(LENGTH undecided count)
  if(count LESS 2)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_${stage}_APPLY${undecided}" result)
  if(stage STREQUAL "COMPILE")
    check_compiler_flag(CXX "${undecided}" ${result})
  else()
    biggest_smallest_link_flag_probe(${result} ${undecided})
  endif()
  if(${result})
    foreach(flag IN LISTS undecided)
      string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_${stage}_APPLIES${flag}" applies)
      set(${applies} 1 CACHE INTERNAL "Whether the toolchain applies ${flag}")
    endforeach()
  endif()
endfunction()

# biggest_smallest_supported_flags(VARIABLE COMPILE|LINK [FIRST] FLAG...):
# sets VARIABLE to the FLAGs that the compiler, or the linker, applies (with
# FIRST, to the first of them alone, probing no further). A flag that is
# accepted with a warning about it (a cross linker that ignores a -z
# keyword, say) counts as unsupported, and so does one that the user lists
# in BIGGEST_SMALLEST_TOOLCHAIN_LACKS.
function(biggest_smallest_supported_flags variable stage)
  set(flags ${ARGN})
  set(first OFF)
  if(flags MATCHES "^FIRST(;|$)")
    list(POP_FRONT flags)
    set(first ON)
  endif()
  if(NOT first)
    biggest_smallest_probe_together(${stage} ${flags})
  endif()
  set(supported)
  foreach(flag IN LISTS flags)
    if(flag IN_LIST BIGGEST_SMALLEST_TOOLCHAIN_LACKS)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_${stage}_APPLIES${flag}" applies)
    if(stage STREQUAL "COMPILE")
      check_compiler_flag(CXX "${flag}" ${applies})
    else()
      biggest_smallest_link_flag_probe(${applies} "${flag}")
    endif()
    if(${applies})
      list(APPEND supported ${flag})
      if(first)
        break()
      endif()
    endif()
  endforeach()
  set(${variable} ${supported} PARENT_SCOPE)
endfunction()
