# Installs one component of a build (without COMPONENT, all of it) into a
# stage of its own, emptied first, so that nothing of an earlier install is
# left (file(INSTALL) keeps a file whose time matches, to the second, that of
# the one it would replace); given FILES (a list, relative to the stage),
# fails unless the stage holds exactly those; then installs into it the
# components THEN lists, which the component needs.
#
#   cmake -D BUILD_DIR=... -D CONFIG=Release [-D COMPONENT=...]
#         -D STAGE=... [-D FILES=...] [-D THEN=...] -P this

set(component_option)
if(COMPONENT)
  set(component_option --component ${COMPONENT})
endif()
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
                        ${component_option} --prefix ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED FILES)
  file(GLOB_RECURSE installed RELATIVE ${STAGE} ${STAGE}/*)
  set(expected ${FILES})
  list(SORT expected)
  if(NOT "${installed}" STREQUAL "${expected}")
    message(FATAL_ERROR "The install of ${BUILD_DIR} ${COMPONENT} holds:\n  ${installed}\nnot:\n  ${expected}")
  endif()
endif()
foreach(component IN LISTS THEN)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
                          --component ${component} --prefix ${STAGE}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
