# Hardening from the OpenSSF compiler options hardening guide, for this
# project's own program and library: a parent project's targets get none of
# it. For each kind of protection, a choice that the user's own flags make is
# kept, and the project adds its flag only where they chose nothing, and only
# a flag that the toolchain applies.
#
# Sets hardening_compile_options, hardening_link_options and hardening_left:
# the kinds of protection not added, because the user's flags choose their
# own or the toolchain lacks them (the tests read it from the targets).

set(hardening_compile_options)
set(hardening_link_options)
set(hardening_left)
if(NOT BIGGEST_SMALLEST_HARDEN)
  return()
endif()

# harden(KIND COMPILE|LINK CHOICE FLAG...): unless the user's flags match the
# regular expression CHOICE, adds the first FLAG that the toolchain applies.
macro(harden kind stage choice)
  biggest_smallest_user_flags_match(user_chose "${choice}")
  set(supported)
  if(NOT user_chose)
    biggest_smallest_supported_flags(supported ${stage} ${ARGN})
  endif()
  if(supported)
    list(GET supported 0 flag)
    string(TOLOWER "${stage}" stage_name)
    list(APPEND hardening_${stage_name}_options ${flag})
  else()
    list(APPEND hardening_left ${kind})
  endif()
endmacro()

harden(stack-protector COMPILE "-f(no-)?stack-protector" -fstack-protector-strong)
harden(stack-clash-protection COMPILE "-f(no-)?stack-clash-protection"
       -fstack-clash-protection)
# x86-64's CET, or AArch64's BTI and PAC.
harden(control-flow-protection COMPILE "-fcf-protection|-mbranch-protection"
       -fcf-protection=full -mbranch-protection=standard)
harden(relro LINK "-z[ ,]*(no)?relro" -Wl,-z,relro)
harden(bind-now LINK "-z[ ,]*(now|lazy)" -Wl,-z,now)
harden(noexecstack LINK "-z[ ,]*(no)?execstack" -Wl,-z,noexecstack)

# Level 3 replaces whatever level the compiler defines by default (a C library
# too old for it gives level 2's checks). It needs optimisation, and without
# it the C library warns.
biggest_smallest_user_flags_match(user_chose "_FORTIFY_SOURCE")
if(NOT user_chose)
  list(APPEND hardening_compile_options
       "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
else()
  list(APPEND hardening_left fortify-source)
endif()
