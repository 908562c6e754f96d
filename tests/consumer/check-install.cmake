# Installs the consumer's build into a stage of its own, fails unless the
# install holds what the consumer asked for, and runs the installed program.
# Of this project's files, a subproject's install holds: with INSTALLS_LIBRARY,
# the library, its package files and its one licence, in this project's own
# doc directory under DATAROOTDIR, and with INSTALLS_PROGRAM too, the
# program, which must run from there, and its manual page; otherwise, for a
# shared library, its runtime files (the library and its soname link, in
# LIBDIR, the component biggest-smallest_runtime); otherwise nothing. A cross
# build's programs run under EMULATOR, its command line.
#
#   cmake -D BUILD_DIR=... -D CONFIG=Release -D LIBDIR=lib -D DATAROOTDIR=share
#         -D SUBPROJECT=1 -D LIBRARY_TYPE=SHARED_LIBRARY -D INSTALLS_LIBRARY=0
#         -D INSTALLS_PROGRAM=0 [-D EMULATOR=...] -P this

separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
set(stage ${BUILD_DIR}/stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix
                        ${stage} --config "${CONFIG}" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/*)

# The consumer's own files, which the install must hold: a list of nothing
# would pass every check below that expects nothing of this project's.
list(FIND installed bin/consumer consumer_at)
if(consumer_at EQUAL -1)
  message(FATAL_ERROR "The install lacks the consumer's program: ${installed}")
endif()
list(FILTER installed EXCLUDE REGEX "^bin/consumer$|consumer_extremes|cmake/consumer/")

if(INSTALLS_LIBRARY)
  foreach(pattern "libbiggest-smallest"
          "cmake/biggest-smallest/biggest-smallest-config.cmake"
          "pkgconfig/biggest-smallest.pc")
    if(NOT installed MATCHES "${pattern}")
      message(FATAL_ERROR "The install lacks ${pattern}: ${installed}")
    endif()
  endforeach()
  # One licence, in this project's doc directory: in the parent's
  # (CMAKE_INSTALL_DOCDIR names the parent) it would clash with its own.
  set(licences ${installed})
  list(FILTER licences INCLUDE REGEX "LICENSE")
  if(NOT "${licences}" STREQUAL "${DATAROOTDIR}/doc/biggest-smallest/LICENSE")
    message(FATAL_ERROR "The install holds as licences: ${licences}")
  endif()
  if(NOT INSTALLS_PROGRAM AND installed MATCHES "bin/|man1/")
    message(FATAL_ERROR "The install holds the program: ${installed}")
  elseif(INSTALLS_PROGRAM)
    if(NOT installed MATCHES "man1/biggest-smallest\\.1")
      message(FATAL_ERROR "The install lacks the manual page: ${installed}")
    endif()
    execute_process(COMMAND ${emulator} ${stage}/bin/biggest-smallest OUTPUT_VARIABLE output
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT output STREQUAL "21\n2\n")
      message(FATAL_ERROR "The installed program writes: ${output}")
    endif()
  endif()
else()
  set(expected)
  if(SUBPROJECT AND LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
    file(GLOB expected RELATIVE ${stage} ${stage}/${LIBDIR}/libbiggest-smallest.so.*)
    list(LENGTH expected runtime_files)
    if(NOT runtime_files EQUAL 2)
      message(FATAL_ERROR "The install lacks the library's runtime files: ${installed}")
    endif()
    # They are the component biggest-smallest_runtime, which a parent may
    # install alone.
    set(runtime_stage ${BUILD_DIR}/runtime-stage)
    file(REMOVE_RECURSE ${runtime_stage})
    execute_process(
      COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${runtime_stage}
              --config "${CONFIG}" --component biggest-smallest_runtime
      COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE runtime RELATIVE ${runtime_stage} ${runtime_stage}/*)
    if(NOT "${runtime}" STREQUAL "${expected}")
      message(FATAL_ERROR "The runtime component holds: ${runtime}")
    endif()
  endif()
  if(NOT "${installed}" STREQUAL "${expected}")
    message(FATAL_ERROR "The install holds: ${installed}")
  endif()
endif()

execute_process(COMMAND ${emulator} ${stage}/bin/consumer COMMAND_ERROR_IS_FATAL ANY)
