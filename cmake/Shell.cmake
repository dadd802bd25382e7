# The shell's content: the screens' scene files and the music service's sound settings, copied into
# the resource root so the built game starts from it.
foreach(dir scenes audio)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/${dir}/*)
    foreach(file ${files})
        file(RELATIVE_PATH rel ${LANTRENS_CONTENT_DIR} ${file})
        add_custom_command(
            OUTPUT ${LANTRENS_RESOURCE_ROOT}/${rel}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${LANTRENS_RESOURCE_ROOT}/${rel}
            DEPENDS ${file}
            COMMENT "Copying ${rel}"
            VERBATIM)
        list(APPEND LANTRENS_SHELL_FILES ${LANTRENS_RESOURCE_ROOT}/${rel})
    endforeach()
endforeach()
add_custom_target(shell_content ALL DEPENDS ${LANTRENS_SHELL_FILES})
add_dependencies(content shell_content)
