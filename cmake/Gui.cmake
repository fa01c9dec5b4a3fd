# The desktop program: Qt windows and the Qt-backed services, the program
# itself, and its data files beside it.
# The Qt-backed services of this system and their Qt modules come from
# cmake/PlatformServices.cmake.
find_package(Qt6 REQUIRED COMPONENTS ${KB_QT_MODULES})

file(GLOB KB_GUI_SOURCES CONFIGURE_DEPENDS
  src/base/*.cpp src/store/*.cpp src/play/*.cpp src/maintenance/*.cpp src/frame/*.cpp)
list(FILTER KB_GUI_SOURCES INCLUDE REGEX "${KB_GUI_FILE_REGEX}")

add_library(kestrelbox_gui STATIC ${KB_GUI_SOURCES} ${KB_GUI_PLATFORM_SOURCES})
set_target_properties(kestrelbox_gui PROPERTIES AUTOMOC ON)
target_link_libraries(kestrelbox_gui PUBLIC kestrelbox_core kestrelbox_services)
foreach(module IN LISTS KB_QT_MODULES)
  target_link_libraries(kestrelbox_gui PUBLIC Qt6::${module})
endforeach()
target_compile_options(kestrelbox_gui PRIVATE ${KB_WARNINGS})

add_executable(kestrelbox WIN32 src/app/main.cpp)
# Qt's libraries come first among those the program needs: the dynamic
# linker looks up every symbol, Qt's own among them, in the program's
# libraries in that order, and the system libraries that only the platform
# services use would otherwise come before Qt (0.9M instructions at start).
foreach(module IN LISTS KB_QT_MODULES)
  target_link_libraries(kestrelbox PRIVATE Qt6::${module})
endforeach()
target_link_libraries(kestrelbox PRIVATE kestrelbox_gui)
target_compile_options(kestrelbox PRIVATE ${KB_WARNINGS})

if(KB_SOUND_LIBRARY_SOURCES)
  # The sound library beside the program: its Qt modules and the audio
  # libraries under them are loaded with it on the first sound, not at start.
  find_package(Qt6 REQUIRED COMPONENTS ${KB_SOUND_QT_MODULES})
  add_library(kestrelbox_sound MODULE ${KB_SOUND_LIBRARY_SOURCES})
  target_include_directories(kestrelbox_sound PRIVATE src)
  foreach(module IN LISTS KB_SOUND_QT_MODULES)
    target_link_libraries(kestrelbox_sound PRIVATE Qt6::${module})
  endforeach()
  target_compile_options(kestrelbox_sound PRIVATE ${KB_WARNINGS})
  set_target_properties(kestrelbox_sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(kestrelbox kestrelbox_sound)
  install(TARGETS kestrelbox_sound LIBRARY DESTINATION .)
endif()
if(WIN32)
  # The manifest: long paths, no elevation, Windows 10 and later.
  if(MSVC)
    target_sources(kestrelbox PRIVATE src/app/kestrelbox.manifest)
  else()
    target_sources(kestrelbox PRIVATE src/app/kestrelbox.rc)
  endif()
endif()

# Sounds, the placeholder screen-shot and the help text go beside the
# program, which finds them in its own folder.
file(GLOB KB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.wav ${CMAKE_SOURCE_DIR}/assets/*.jpg
  ${CMAKE_SOURCE_DIR}/assets/*.txt)
if(KB_ASSETS)
  add_custom_target(kestrelbox_assets
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:kestrelbox>
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KB_ASSETS} $<TARGET_FILE_DIR:kestrelbox>
    COMMENT "Copying the data files beside the program"
    VERBATIM)
  add_dependencies(kestrelbox kestrelbox_assets)
endif()

# Installing makes one program folder: the program, its data files and, on
# Windows, the Qt libraries with the platforms/qwindows and imageformats/qjpeg
# plugins beside it. The program keeps manager.prf and its temp folder in
# that same folder, so it belongs in a folder the user can write (a portable
# install, not Program Files): cmake --install build --prefix <folder>.
install(TARGETS kestrelbox RUNTIME DESTINATION .)
if(KB_ASSETS)
  install(FILES ${KB_ASSETS} DESTINATION .)
endif()
if(WIN32 AND CMAKE_CROSSCOMPILING)
  # Built from Linux with mingw-w64, where Qt's deployment tool doesn't run:
  # the folder is put together by name. The Qt libraries, the plugins the
  # program loads (the windows platform, JPEG pictures, the Windows style)
  # in the folders Qt looks in beside it, and the compiler's runtime.
  install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
  install(FILES $<TARGET_FILE:Qt6::QJpegPlugin> DESTINATION imageformats)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
  set(KB_MINGW_RUNTIME "")
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}" OR NOT EXISTS "${dll_path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is: the program's folder would lack it")
    endif()
    get_filename_component(dll_path "${dll_path}" REALPATH)
    install(FILES "${dll_path}" DESTINATION .)
    list(APPEND KB_MINGW_RUNTIME "${dll_path}")
  endforeach()
  # The same runtime, for running the cross-built tests under Wine.
  set(KB_MINGW_RUNTIME "${KB_MINGW_RUNTIME}" CACHE INTERNAL "mingw-w64 runtime libraries")
elseif(WIN32)
  if(NOT QT_DEPLOY_SUPPORT)
    message(WARNING "Qt ${Qt6_VERSION} has no deployment API (Qt 6.3 or later): install copies no Qt libraries")
  else()
    # Qt's deployment (windeployqt), with the libraries and plugin folders
    # beside the program, where Qt looks first, so no qt.conf is needed.
    set(KB_DEPLOY_SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/deploy_kestrelbox.cmake")
    file(GENERATE OUTPUT "${KB_DEPLOY_SCRIPT}" CONTENT "
set(QT_DEPLOY_BIN_DIR \".\")
set(QT_DEPLOY_LIB_DIR \".\")
set(QT_DEPLOY_PLUGINS_DIR \".\")
include(\"${QT_DEPLOY_SUPPORT}\")
qt_deploy_runtime_dependencies(
    EXECUTABLE \"$<TARGET_FILE_NAME:kestrelbox>\"
    NO_TRANSLATIONS)
")
    install(SCRIPT "${KB_DEPLOY_SCRIPT}")
  endif()
endif()
