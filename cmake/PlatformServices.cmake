# Everything that has one implementation per system is chosen here, and
# only here:
#   file helpers, text, code page, local time (core):
#                      win32 on Windows, posix elsewhere
#   top-level windows: win32 on Windows, x11 where xcb (with ewmh and xtest)
#                      is found, none elsewhere
#   clipboard probe:   win32 on Windows, x11 with the x11 windows, none
#                      elsewhere
#   shell:             win32 on Windows, posix elsewhere
#   sound, volumes:    win32 on Windows; elsewhere the Qt form in
#                      src/platform/qt (desktop program only), whose player
#                      is a library of its own (src/platform/qt/sound)
#   command line:      win32 (Qt's wide arguments) on Windows, posix elsewhere
#                      (desktop program only)
#   console:           win32 on Windows, posix elsewhere (the command-line program)
#   game locations:    win32 on Windows, posix elsewhere
# Included before the core is made: the core's own files of this system go
# into KB_CORE_SOURCES; the Qt-backed sources of the desktop program and the
# Qt modules they need go to cmake/Gui.cmake in KB_GUI_PLATFORM_SOURCES and
# KB_QT_MODULES, the sound library's in KB_SOUND_LIBRARY_SOURCES and
# KB_SOUND_QT_MODULES.
add_library(kestrelbox_services STATIC src/platform/PlatformServices.h)
target_link_libraries(kestrelbox_services PUBLIC kestrelbox_core)
target_compile_options(kestrelbox_services PRIVATE ${KB_WARNINGS})
set_target_properties(kestrelbox_services PROPERTIES LINKER_LANGUAGE CXX)

file(GLOB KB_GUI_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/qt/*.cpp)
set(KB_QT_MODULES Widgets)

if(WIN32)
  list(APPEND KB_CORE_SOURCES
    src/platform/win32/FileHelpers_win.cpp
    src/platform/win32/FileText_win.cpp
    src/platform/win32/CodePage_win.cpp
    src/platform/win32/LocalTime_win.cpp)
  target_sources(kestrelbox_services PRIVATE
    src/platform/win32/TopWindows_win.cpp
    src/platform/win32/ClipboardProbe_win.cpp
    src/platform/win32/Shell_win.cpp
    src/platform/win32/Sound_win.cpp
    src/platform/win32/Volumes_win.cpp
    src/platform/win32/Console_win.cpp
    src/platform/win32/GameLocations_win.cpp)
  target_link_libraries(kestrelbox_services PUBLIC user32 shell32 winmm advapi32 ole32)
  list(REMOVE_ITEM KB_GUI_PLATFORM_SOURCES
    ${CMAKE_SOURCE_DIR}/src/platform/qt/QtSound.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/qt/QtVolumes.cpp)
  list(APPEND KB_GUI_PLATFORM_SOURCES src/platform/win32/QtArguments_win.cpp)
  set(KB_TOP_WINDOWS win32)
else()
  list(APPEND KB_CORE_SOURCES
    src/platform/posix/FileHelpers_posix.cpp
    src/platform/posix/FileText_posix.cpp
    src/platform/posix/CodePage_cp1252.cpp
    src/platform/posix/LocalTime_posix.cpp)
  target_sources(kestrelbox_services PRIVATE src/platform/posix/Shell_posix.cpp
    src/platform/posix/Console_posix.cpp
    src/platform/posix/GameLocations_posix.cpp)
  list(APPEND KB_GUI_PLATFORM_SOURCES src/platform/posix/QtArguments_posix.cpp)
  # QtSound loads this library, the player, on the first sound.
  set(KB_SOUND_LIBRARY_SOURCES src/platform/qt/sound/QtSoundEffect.cpp)
  set(KB_SOUND_QT_MODULES Multimedia)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(KB_XCB IMPORTED_TARGET xcb xcb-ewmh xcb-xtest)
  endif()
  if(KB_XCB_FOUND)
    target_sources(kestrelbox_services PRIVATE src/platform/x11/TopWindows_x11.cpp
      src/platform/x11/ClipboardProbe_x11.cpp)
    target_link_libraries(kestrelbox_services PRIVATE PkgConfig::KB_XCB)
    set(KB_TOP_WINDOWS x11)
  else()
    target_sources(kestrelbox_services PRIVATE src/platform/none/TopWindows_none.cpp
      src/platform/none/ClipboardProbe_none.cpp)
    set(KB_TOP_WINDOWS none)
  endif()
endif()
message(STATUS "Top-level window service: ${KB_TOP_WINDOWS}")
