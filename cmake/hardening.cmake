# Hardening from the OpenSSF compiler options hardening guide, for this
# project's own program and library: a parent project's targets get none of
# it. Each kind of protection's flag, where the toolchain applies it, stands
# ahead of all the user's and a parent's flags on the compile and link
# lines: where those choose otherwise in a kind, in whatever spelling (a
# response file among them), theirs comes later and wins, as GCC, Clang and
# the linkers take the last of two conflicting options. Nothing of
# theirs is read for it, but for fortification, a macro, whose second
# definition would only draw a warning.
#
# Sets hardening_cxx_flags, to stand ahead of CMAKE_CXX_FLAGS, and
# hardening_linker_flags, ahead of everything else on a link line; with a
# multi-config generator, hardening_cxx_flags_CONFIG for the configurations
# fortified, to stand ahead of CMAKE_CXX_FLAGS_CONFIG; and the kinds of
# protection added and lacking in the toolchain, hardening_added and
# hardening_unsupported, which configure reports and the tests read.

set(hardening_results hardening_cxx_flags hardening_linker_flags hardening_added
                      hardening_unsupported)
foreach(result IN LISTS hardening_results)
  set(${result})
endforeach()
get_property(hardening_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
  string(TOUPPER "${config}" config)
  set(hardening_cxx_flags_${config})
endforeach()
if(NOT BIGGEST_SMALLEST_HARDEN)
  return()
endif()

# biggest_smallest_harden(KIND COMPILE|LINK FLAG...): asks for KIND, given
# by the first FLAG that the toolchain applies, on the compile lines or the
# link lines; the kinds are decided below, once all are asked for.
function(biggest_smallest_harden kind stage)
  set(hardening_kinds ${hardening_kinds} ${kind} PARENT_SCOPE)
  set(hardening_${kind}_stage ${stage} PARENT_SCOPE)
  set(hardening_${kind}_flags ${ARGN} PARENT_SCOPE)
endfunction()

biggest_smallest_harden(stack-protector COMPILE -fstack-protector-strong)
biggest_smallest_harden(stack-clash-protection COMPILE -fstack-clash-protection)
# x86-64's CET, or AArch64's BTI and PAC.
biggest_smallest_harden(control-flow-protection COMPILE
                        -fcf-protection=full -mbranch-protection=standard)
# The linker's kinds are the driver's own -z options: GCC's driver passes
# those to the linker ahead of every -Wl, or -Xlinker option, where a -Wl,
# of the project's own would come after the user's driver -z option.
biggest_smallest_harden(relro LINK "-z relro")
biggest_smallest_harden(bind-now LINK "-z now")
biggest_smallest_harden(noexecstack LINK "-z noexecstack")

# Each stage's first choices in one probe (where the toolchain applies them
# all, it answers for each), then each kind's first flag that applies.
foreach(stage IN ITEMS COMPILE LINK)
  set(first_choices)
  foreach(kind IN LISTS hardening_kinds)
    if(hardening_${kind}_stage STREQUAL stage AND hardening_${kind}_flags)
      list(GET hardening_${kind}_flags 0 flag)
      list(APPEND first_choices "${flag}")
    endif()
  endforeach()
  biggest_smallest_probe_together(${stage} ${first_choices})
endforeach()
foreach(kind IN LISTS hardening_kinds)
  set(stage ${hardening_${kind}_stage})
  biggest_smallest_supported_flags(flag ${stage} FIRST ${hardening_${kind}_flags})
  if(NOT flag)
    list(APPEND hardening_unsupported ${kind})
    continue()
  endif()
  list(APPEND hardening_added ${kind})
  if(stage STREQUAL "COMPILE")
    list(APPEND hardening_cxx_flags "${flag}")
  else()
    list(APPEND hardening_linker_flags "${flag}")
  endif()
endforeach()

# Level 3 replaces whatever level the compiler defines by default (a C library
# too old for it gives level 2's checks). Without optimisation the C library
# quietly leaves it off, so it is asked for only in the configurations whose
# compile lines optimise, and configure names those it leaves out; and where
# the user's flags define or undefine it, it is theirs, and configure says
# where it then does nothing.
biggest_smallest_user_flags_match(hardening_user_fortifies "_FORTIFY_SOURCE")
if(hardening_multi_config)
  set(hardening_configs ${CMAKE_CONFIGURATION_TYPES})
elseif(CMAKE_BUILD_TYPE)
  set(hardening_configs ${CMAKE_BUILD_TYPE})
else()
  # Without a build type, the compile lines hold the user's flags alone.
  set(hardening_configs "no build type")
endif()
set(hardening_optimised)
set(hardening_unoptimised)
foreach(config IN LISTS hardening_configs)
  set(flags_config ${config})
  if(config STREQUAL "no build type")
    set(flags_config "")
  endif()
  biggest_smallest_user_flags_optimise(optimises "${flags_config}")
  if(optimises)
    list(APPEND hardening_optimised "${config}")
  else()
    list(APPEND hardening_unoptimised "${config}")
  endif()
endforeach()
set(hardening_fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
if(hardening_user_fortifies)
  set(hardening_user_fortifies fortify-source)
  if(hardening_unoptimised)
    list(JOIN hardening_unoptimised ", " configs)
    string(APPEND hardening_user_fortifies
           ", which does nothing where the build does not optimise (${configs})")
  endif()
elseif(hardening_optimised)
  if(hardening_multi_config)
    foreach(config IN LISTS hardening_optimised)
      string(TOUPPER "${config}" config)
      set(hardening_cxx_flags_${config} ${hardening_fortify})
    endforeach()
  else()
    list(APPEND hardening_cxx_flags ${hardening_fortify})
  endif()
  if(hardening_unoptimised)
    list(JOIN hardening_optimised ", " configs)
    list(APPEND hardening_added "fortify-source (${configs})")
  else()
    list(APPEND hardening_added fortify-source)
  endif()
endif()

# A packager sees at once a kind that the build lost.
foreach(kinds IN ITEMS added unsupported)
  set(said_${kinds} none)
  if(hardening_${kinds})
    list(JOIN hardening_${kinds} ", " said_${kinds})
  endif()
endforeach()
message(STATUS "Hardening added ahead of the user's flags: ${said_added}")
message(STATUS "Hardening lacking in the toolchain: ${said_unsupported}")
if(hardening_user_fortifies)
  message(STATUS "Hardening left to the user's flags: ${hardening_user_fortifies}")
elseif(hardening_unoptimised)
  list(JOIN hardening_unoptimised ", " said_not_optimised)
  message(STATUS "Hardening left out where the build does not optimise: fortify-source (${said_not_optimised})")
endif()
