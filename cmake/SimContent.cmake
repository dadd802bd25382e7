# The simulation content: checked at build time (a broken city fails the build), then copied into
# the resource root beside the compiled stories.
file(GLOB_RECURSE LANTRENS_SIM_SOURCES CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/sim/*.yaml)
set(LANTRENS_SIM_STAMP ${CMAKE_BINARY_DIR}/sim_content.stamp)
add_custom_command(
    OUTPUT ${LANTRENS_SIM_STAMP}
    COMMAND $<TARGET_FILE:lantrens-tool> sim check ${LANTRENS_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${LANTRENS_RESOURCE_ROOT}/sim
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LANTRENS_CONTENT_DIR}/sim ${LANTRENS_RESOURCE_ROOT}/sim
    COMMAND ${CMAKE_COMMAND} -E touch ${LANTRENS_SIM_STAMP}
    DEPENDS ${LANTRENS_SIM_SOURCES} lantrens-tool
    COMMENT "Checking and copying the simulation content"
    VERBATIM)
add_custom_target(sim_content ALL DEPENDS ${LANTRENS_SIM_STAMP})
add_dependencies(content sim_content)
