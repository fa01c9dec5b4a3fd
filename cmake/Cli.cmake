# The command-line program: the core and the operating-system services,
# no Qt. It is built beside the desktop program and installed with it, so
# that both find the same preferences file and temporary folder.
add_executable(kestrelbox-cli src/app/cli/main.cpp src/app/cli/ConsoleServices.cpp)
target_link_libraries(kestrelbox-cli PRIVATE kestrelbox_services)
target_compile_options(kestrelbox-cli PRIVATE ${KB_WARNINGS})
if(WIN32 AND NOT MSVC)
  # One file that runs by itself on Windows, as the cross build's tests do.
  target_link_options(kestrelbox-cli PRIVATE -static)
endif()
install(TARGETS kestrelbox-cli RUNTIME DESTINATION .)
