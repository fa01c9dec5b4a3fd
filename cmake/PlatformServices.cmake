# Operating-system services, one implementation per system.
add_library(kestrelbox_services STATIC src/platform/PlatformServices.h)
target_link_libraries(kestrelbox_services PUBLIC kestrelbox_core)
target_compile_options(kestrelbox_services PRIVATE ${KB_WARNINGS})
set_target_properties(kestrelbox_services PROPERTIES LINKER_LANGUAGE CXX)
