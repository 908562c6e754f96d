# Hardening from the OpenSSF compiler options hardening guide, for this
# project's own program and library: a parent project's targets get none of
# it. For each kind of protection, a choice that the user's own flags make is
# kept, and the project adds its flag only where they chose nothing, and only
# a flag that the toolchain applies. The linker's kinds are chosen for each
# kind of target by its own linker flags: the program's and, built shared,
# the library's.
#
# Sets hardening_compile_options, for both; for each target type (EXECUTABLE,
# and the library's, SHARED_LIBRARY or STATIC_LIBRARY),
# hardening_link_options_TYPE and the kinds of protection that its flags
# choose, hardening_left_to_user_TYPE (the tests read them from the targets),
# and that the toolchain lacks, hardening_unsupported_TYPE; and the report's
# lists, hardening_added, hardening_left_to_user, hardening_unsupported and
# hardening_not_optimised, each kind in them followed by the targets or the
# configurations it holds for where it does not hold for all.

if(BUILD_SHARED_LIBS)
  set(hardening_library_type SHARED_LIBRARY)
  set(hardening_linked_types EXECUTABLE SHARED_LIBRARY)
else()
  set(hardening_library_type STATIC_LIBRARY)
  set(hardening_linked_types EXECUTABLE)
endif()
set(hardening_types EXECUTABLE ${hardening_library_type})
set(hardening_target_of_EXECUTABLE "the program")
set(hardening_target_of_SHARED_LIBRARY "the library")
set(hardening_results hardening_compile_options hardening_added
                      hardening_left_to_user hardening_unsupported
                      hardening_not_optimised)
foreach(type IN LISTS hardening_types)
  list(APPEND hardening_results hardening_link_options_${type}
       hardening_left_to_user_${type} hardening_unsupported_${type})
endforeach()
foreach(result IN LISTS hardening_results)
  set(${result})
endforeach()
if(NOT BIGGEST_SMALLEST_HARDEN)
  return()
endif()

# biggest_smallest_harden(KIND COMPILE|LINK CHOICE FLAG...): unless the
# user's flags match the regular expression CHOICE, adds the first FLAG that
# the toolchain applies. A LINK kind's CHOICE is matched against each word
# that reaches the linker, -z options spelt -zKEYWORD, for each kind of target
# that is linked.
function(biggest_smallest_harden kind stage choice)
  if(stage STREQUAL "COMPILE")
    set(types ${hardening_types})
    biggest_smallest_user_flags_match(user_chose "${choice}")
    foreach(type IN LISTS types)
      set(user_chose_${type} ${user_chose})
    endforeach()
  else()
    set(types ${hardening_linked_types})
    foreach(type IN LISTS types)
      biggest_smallest_user_flags_match(user_chose_${type} "${choice}" LINKER_OF ${type})
    endforeach()
  endif()
  set(flag)
  set(probed OFF)
  foreach(type IN LISTS types)
    if(NOT user_chose_${type} AND NOT probed)
      set(probed ON)
      biggest_smallest_supported_flags(supported ${stage} FIRST ${ARGN})
      if(supported)
        list(GET supported 0 flag)
      endif()
    endif()
  endforeach()
  set(statuses)
  foreach(type IN LISTS types)
    if(user_chose_${type})
      set(status left_to_user)
      list(APPEND hardening_left_to_user_${type} ${kind})
    elseif(flag)
      set(status added)
      if(stage STREQUAL "LINK")
        list(APPEND hardening_link_options_${type} ${flag})
      endif()
    else()
      set(status unsupported)
      list(APPEND hardening_unsupported_${type} ${kind})
    endif()
    set(status_of_${type} ${status})
    list(APPEND statuses ${status})
  endforeach()
  if(stage STREQUAL "COMPILE" AND NOT user_chose AND flag)
    list(APPEND hardening_compile_options ${flag})
  endif()
  # The report names the targets of a kind only where they differ in it.
  list(REMOVE_DUPLICATES statuses)
  list(LENGTH statuses different)
  foreach(type IN LISTS types)
    if(different EQUAL 1)
      list(APPEND hardening_${status_of_${type}} ${kind})
      break()
    endif()
    list(APPEND hardening_${status_of_${type}} "${kind} (${hardening_target_of_${type}})")
  endforeach()
  foreach(result IN LISTS hardening_results)
    set(${result} ${${result}} PARENT_SCOPE)
  endforeach()
endfunction()

biggest_smallest_harden(stack-protector COMPILE "-f(no-)?stack-protector"
                        -fstack-protector-strong)
biggest_smallest_harden(stack-clash-protection COMPILE "-f(no-)?stack-clash-protection"
                        -fstack-clash-protection)
# x86-64's CET, or AArch64's BTI and PAC.
biggest_smallest_harden(control-flow-protection COMPILE
                        "-fcf-protection|-mbranch-protection"
                        -fcf-protection=full -mbranch-protection=standard)
biggest_smallest_harden(relro LINK "^-z(no)?relro$" -Wl,-z,relro)
biggest_smallest_harden(bind-now LINK "^-z(now|lazy)$" -Wl,-z,now)
biggest_smallest_harden(noexecstack LINK "^-z(no)?execstack$" -Wl,-z,noexecstack)

# Level 3 replaces whatever level the compiler defines by default (a C library
# too old for it gives level 2's checks). Without optimisation the C library
# quietly leaves it off, so it is asked for only in the configurations whose
# compile lines optimise, and configure names those it leaves out.
biggest_smallest_user_flags_match(user_chose "_FORTIFY_SOURCE")
get_property(hardening_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(hardening_multi_config)
  set(hardening_configs ${CMAKE_CONFIGURATION_TYPES})
else()
  set(hardening_configs "${CMAKE_BUILD_TYPE}")
endif()
set(hardening_optimised)
set(hardening_unoptimised)
foreach(config IN LISTS hardening_configs)
  biggest_smallest_user_flags_optimise(optimises "${config}")
  if(optimises)
    list(APPEND hardening_optimised ${config})
  elseif(config STREQUAL "")
    list(APPEND hardening_unoptimised "no build type")
  else()
    list(APPEND hardening_unoptimised ${config})
  endif()
endforeach()
if(user_chose)
  foreach(type IN LISTS hardening_types)
    list(APPEND hardening_left_to_user_${type} fortify-source)
  endforeach()
  list(APPEND hardening_left_to_user fortify-source)
elseif(hardening_optimised)
  set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
  if(hardening_multi_config)
    list(JOIN hardening_optimised "," configs)
    set(fortify "$<$<CONFIG:${configs}>:${fortify}>")
  endif()
  list(APPEND hardening_compile_options "${fortify}")
  if(hardening_unoptimised)
    list(JOIN hardening_optimised ", " configs)
    list(APPEND hardening_added "fortify-source (${configs})")
  else()
    list(APPEND hardening_added fortify-source)
  endif()
endif()
if(hardening_unoptimised AND NOT user_chose)
  list(JOIN hardening_unoptimised ", " configs)
  list(APPEND hardening_not_optimised "fortify-source (${configs})")
endif()

# A packager sees at once a kind that the build lost.
foreach(kinds IN ITEMS added left_to_user unsupported)
  set(said_${kinds} none)
  if(hardening_${kinds})
    list(JOIN hardening_${kinds} ", " said_${kinds})
  endif()
endforeach()
message(STATUS "Hardening added: ${said_added}")
message(STATUS "Hardening left to the user's flags: ${said_left_to_user}")
message(STATUS "Hardening lacking in the toolchain: ${said_unsupported}")
if(hardening_not_optimised)
  list(JOIN hardening_not_optimised ", " said_not_optimised)
  message(STATUS "Hardening left out where the build does not optimise: ${said_not_optimised}")
endif()
