# The hardening that the OpenSSF compiler options hardening guide recommends
# for production code, for this project's own program and library only: a
# parent project's targets get none of it. Each flag is used where the
# toolchain takes it.
#
# Reads user_flags; sets hardening_compile_options and hardening_link_options.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(hardening_compile_options)
set(hardening_link_options)
if(NOT BIGGEST_SMALLEST_HARDEN)
  return()
endif()

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection=full)
  string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_CXX_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    list(APPEND hardening_compile_options ${flag})
  endif()
endforeach()

foreach(flag -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_LINKER_HAS${flag}" supported)
  check_linker_flag(CXX ${flag} ${supported})
  if(${supported})
    list(APPEND hardening_link_options ${flag})
  endif()
endforeach()

# A level of _FORTIFY_SOURCE that the user's own flags set is kept as it is.
# Otherwise level 3 replaces whatever the compiler defines by default (a C
# library too old for it gives level 2's checks). It needs optimisation, and
# without it the C library warns.
get_directory_property(user_definitions COMPILE_DEFINITIONS)
get_directory_property(user_options COMPILE_OPTIONS)
if(NOT "${user_flags};${user_definitions};${user_options}" MATCHES "_FORTIFY_SOURCE")
  list(APPEND hardening_compile_options
       "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()
