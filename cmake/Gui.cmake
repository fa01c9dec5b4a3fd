# The desktop program: Qt windows and the Qt-backed services.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(CMAKE_AUTOMOC ON)

file(GLOB KB_GUI_SOURCES CONFIGURE_DEPENDS
  src/store/*.cpp src/frame/*.cpp src/play/*.cpp src/maintenance/*.cpp src/platform/qt/*.cpp)
list(FILTER KB_GUI_SOURCES INCLUDE REGEX "${KB_GUI_FILE_REGEX}|/platform/qt/")
if(KB_GUI_SOURCES)
  add_library(kestrelbox_gui STATIC ${KB_GUI_SOURCES})
  target_link_libraries(kestrelbox_gui PUBLIC kestrelbox_core kestrelbox_services Qt6::Widgets)
  target_compile_options(kestrelbox_gui PRIVATE ${KB_WARNINGS})
endif()
