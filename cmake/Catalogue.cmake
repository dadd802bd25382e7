# The assets and their catalogue: content/assets is copied into the resource root and scanned there, so
# the catalogue's paths are those the game finds.
file(GLOB_RECURSE LANTRENS_ASSET_FILES CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/assets/*)
set(LANTRENS_CATALOGUE ${LANTRENS_RESOURCE_ROOT}/catalogue.ini)
add_custom_command(
    OUTPUT ${LANTRENS_CATALOGUE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${LANTRENS_RESOURCE_ROOT}/assets
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_RESOURCE_ROOT}/assets
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LANTRENS_CONTENT_DIR}/assets ${LANTRENS_RESOURCE_ROOT}/assets
    COMMAND $<TARGET_FILE:lantrens-tool> catalogue build ${LANTRENS_RESOURCE_ROOT} -o ${LANTRENS_CATALOGUE}
    DEPENDS ${LANTRENS_ASSET_FILES} lantrens-tool
    COMMENT "Copying the assets and building their catalogue"
    VERBATIM)
add_custom_target(catalogue ALL DEPENDS ${LANTRENS_CATALOGUE})
add_dependencies(content catalogue)
