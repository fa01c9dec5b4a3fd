# Operating-system services, one implementation per system.
#   top-level windows: win32 on Windows, x11 where xcb (with ewmh and xtest)
#                      is found, none elsewhere
#   shell:             win32 on Windows, posix elsewhere
#   sound, volumes:    win32 on Windows; elsewhere the Qt form in src/platform/qt
#   console:           win32 on Windows, posix elsewhere (the command-line program)
#   game locations:    win32 on Windows, posix elsewhere
add_library(kestrelbox_services STATIC src/platform/PlatformServices.h)
target_link_libraries(kestrelbox_services PUBLIC kestrelbox_core)
target_compile_options(kestrelbox_services PRIVATE ${KB_WARNINGS})
set_target_properties(kestrelbox_services PROPERTIES LINKER_LANGUAGE CXX)

if(WIN32)
  target_sources(kestrelbox_services PRIVATE
    src/platform/win32/TopWindows_win.cpp
    src/platform/win32/Shell_win.cpp
    src/platform/win32/Sound_win.cpp
    src/platform/win32/Volumes_win.cpp
    src/platform/win32/Console_win.cpp
    src/platform/win32/GameLocations_win.cpp)
  target_link_libraries(kestrelbox_services PUBLIC user32 shell32 winmm advapi32 ole32)
  set(KB_TOP_WINDOWS win32)
else()
  target_sources(kestrelbox_services PRIVATE src/platform/posix/Shell_posix.cpp
    src/platform/posix/Console_posix.cpp
    src/platform/posix/GameLocations_posix.cpp)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(KB_XCB IMPORTED_TARGET xcb xcb-ewmh xcb-xtest)
  endif()
  if(KB_XCB_FOUND)
    target_sources(kestrelbox_services PRIVATE src/platform/x11/TopWindows_x11.cpp
      src/platform/x11/ClipboardProbe_x11.cpp)
    target_link_libraries(kestrelbox_services PRIVATE PkgConfig::KB_XCB)
    # The Qt clipboard asks the selection's owner through it first.
    target_compile_definitions(kestrelbox_services PUBLIC KB_X11_CLIPBOARD=1)
    set(KB_TOP_WINDOWS x11)
  else()
    target_sources(kestrelbox_services PRIVATE src/platform/none/TopWindows_none.cpp)
    set(KB_TOP_WINDOWS none)
  endif()
endif()
message(STATUS "Top-level window service: ${KB_TOP_WINDOWS}")
