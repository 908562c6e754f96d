# Two questions the build asks about flags: whether the user's own flags
# already choose something, and which of this project's flags the toolchain
# really applies.

include(CheckCXXSourceCompiles)

# biggest_smallest_user_flags_match(VARIABLE REGEX): sets VARIABLE to whether
# any of the user's own flags match REGEX: the compiler's and the linkers'
# flags in every configuration (CXXFLAGS and LDFLAGS among them), and the
# options and definitions that a parent set on its directories.
function(biggest_smallest_user_flags_match variable regex)
  set(flags ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}
            ${CMAKE_SHARED_LINKER_FLAGS})
  foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
    string(TOUPPER "${config}" config)
    list(APPEND flags ${CMAKE_CXX_FLAGS_${config}}
         ${CMAKE_EXE_LINKER_FLAGS_${config}}
         ${CMAKE_SHARED_LINKER_FLAGS_${config}})
  endforeach()
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_OPTIONS)
    get_directory_property(values ${property})
    list(APPEND flags ${values})
  endforeach()
  if("${flags}" MATCHES "${regex}")
    set(${variable} ON PARENT_SCOPE)
  else()
    set(${variable} OFF PARENT_SCOPE)
  endif()
endfunction()

# biggest_smallest_supported_flags(VARIABLE COMPILE|LINK FLAG...): sets
# VARIABLE to the FLAGs that the compiler, or the linker, applies. A flag
# that is accepted with a warning about it (a cross linker that ignores a -z
# keyword, say) counts as unsupported.
function(biggest_smallest_supported_flags variable stage)
  # The probes read the toolchain's messages in English, whatever the
  # user's language (as CMake's own flag checks do).
  foreach(locale_variable IN ITEMS LC_ALL LC_MESSAGES LANG)
    set(saved_${locale_variable} "$ENV{${locale_variable}}")
    set(ENV{${locale_variable}} C)
  endforeach()
  set(supported)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "BIGGEST_SMALLEST_${stage}_APPLIES${flag}" applies)
    if(stage STREQUAL "LINK")
      set(CMAKE_REQUIRED_LINK_OPTIONS ${flag})
    else()
      set(CMAKE_REQUIRED_FLAGS ${flag})
    endif()
    # The probe's output holds its command line and directory too, so only a
    # warning that names the flag counts; of a linker's option, lld names the
    # last word alone ("unknown -z value: now").
    string(REGEX REPLACE "^-Wl,(.*,)?" "" name "${flag}")
    string(REGEX REPLACE "[.+*?^$()|[]" "\\\\\\0" name "${name}")
    check_cxx_source_compiles(
      "int main() { return 0; }" ${applies}
      FAIL_REGEX "warning: [^\n]*[^-=A-Za-z0-9_]${name}([^-=A-Za-z0-9_]|$)")
    if(${applies})
      list(APPEND supported ${flag})
    endif()
  endforeach()
  foreach(locale_variable IN ITEMS LC_ALL LC_MESSAGES LANG)
    set(ENV{${locale_variable}} "${saved_${locale_variable}}")
  endforeach()
  set(${variable} ${supported} PARENT_SCOPE)
endfunction()
