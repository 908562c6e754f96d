# Installs the consumer's build into a stage of its own and fails unless the
# install holds what the consumer asked for: with EXPORTS_LIBRARY, its own
# library and export and this project's library and package files, and never
# the program; otherwise nothing.
#
#   cmake -D BUILD_DIR=... -D CONFIG=Release -D EXPORTS_LIBRARY=ON -P this

set(stage ${BUILD_DIR}/stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix
                        ${stage} --config ${CONFIG} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/*)

if(NOT EXPORTS_LIBRARY)
  if(installed)
    message(FATAL_ERROR "The install holds: ${installed}")
  endif()
  return()
endif()

foreach(pattern "libconsumer_extremes" "cmake/consumer/" "libbiggest-smallest"
        "cmake/biggest-smallest/biggest-smallest-config.cmake"
        "pkgconfig/biggest-smallest.pc")
  if(NOT installed MATCHES "${pattern}")
    message(FATAL_ERROR "The install lacks ${pattern}: ${installed}")
  endif()
endforeach()
if(installed MATCHES "bin/|man1/")
  message(FATAL_ERROR "The install holds the program: ${installed}")
endif()
