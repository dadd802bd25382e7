# The fonts file, the speakers, the theme and the credits go to the resource root as they are.
set(LANTRENS_UI_FILES)
foreach(name fonts.yaml speakers.yaml theme.yaml credits.yaml)
    add_custom_command(
        OUTPUT ${LANTRENS_RESOURCE_ROOT}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LANTRENS_CONTENT_DIR}/${name} ${LANTRENS_RESOURCE_ROOT}/${name}
        DEPENDS ${LANTRENS_CONTENT_DIR}/${name}
        COMMENT "Copying ${name}"
        VERBATIM)
    list(APPEND LANTRENS_UI_FILES ${LANTRENS_RESOURCE_ROOT}/${name})
endforeach()
add_custom_target(ui_content ALL DEPENDS ${LANTRENS_UI_FILES})
add_dependencies(content ui_content)
