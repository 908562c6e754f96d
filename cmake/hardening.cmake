# Hardening from the OpenSSF compiler options hardening guide, for this
# project's own program and library: a parent project's targets get none of
# it. For each kind of protection, a choice that the user's own flags make is
# kept, and the project adds its flag only where they chose nothing, and only
# a flag that the toolchain applies.
#
# Sets hardening_compile_options and hardening_link_options, and the kinds of
# protection: hardening_added, hardening_left_to_user (those that the user's
# flags choose; the tests read it from the targets) and hardening_unsupported
# (those that the toolchain lacks).

set(hardening_compile_options)
set(hardening_link_options)
set(hardening_added)
set(hardening_left_to_user)
set(hardening_unsupported)
if(NOT BIGGEST_SMALLEST_HARDEN)
  return()
endif()

# biggest_smallest_harden(KIND COMPILE|LINK CHOICE FLAG...): unless the
# user's flags match the regular expression CHOICE, adds the first FLAG that
# the toolchain applies.
macro(biggest_smallest_harden kind stage choice)
  biggest_smallest_user_flags_match(user_chose "${choice}")
  set(supported)
  if(NOT user_chose)
    biggest_smallest_supported_flags(supported ${stage} ${ARGN})
  endif()
  if(user_chose)
    list(APPEND hardening_left_to_user ${kind})
  elseif(supported)
    list(GET supported 0 flag)
    string(TOLOWER "${stage}" stage_name)
    list(APPEND hardening_${stage_name}_options ${flag})
    list(APPEND hardening_added ${kind})
  else()
    list(APPEND hardening_unsupported ${kind})
  endif()
endmacro()

biggest_smallest_harden(stack-protector COMPILE "-f(no-)?stack-protector" -fstack-protector-strong)
biggest_smallest_harden(stack-clash-protection COMPILE "-f(no-)?stack-clash-protection"
       -fstack-clash-protection)
# x86-64's CET, or AArch64's BTI and PAC.
biggest_smallest_harden(control-flow-protection COMPILE "-fcf-protection|-mbranch-protection"
       -fcf-protection=full -mbranch-protection=standard)
biggest_smallest_harden(relro LINK "-z[ ,]*(no)?relro" -Wl,-z,relro)
biggest_smallest_harden(bind-now LINK "-z[ ,]*(now|lazy)" -Wl,-z,now)
biggest_smallest_harden(noexecstack LINK "-z[ ,]*(no)?execstack" -Wl,-z,noexecstack)

# Level 3 replaces whatever level the compiler defines by default (a C library
# too old for it gives level 2's checks). Without optimisation the C library
# quietly leaves it off, so it is asked for only where it takes effect.
biggest_smallest_user_flags_match(user_chose "_FORTIFY_SOURCE")
if(NOT user_chose)
  list(APPEND hardening_compile_options
       "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  list(APPEND hardening_added fortify-source)
else()
  list(APPEND hardening_left_to_user fortify-source)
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
