# The content pipeline: the build leaves a runnable resource root next to the binaries.
set(LANTRENS_RESOURCE_ROOT ${CMAKE_BINARY_DIR}/resources)
add_custom_target(content ALL)
