# The Windows program: the display and window layers on the frame core, and
# the executable with its manifest, version and icon.
add_library(zunar_window STATIC
  src/display/api_bitmap.cpp
  src/display/dib_image.cpp
  src/window/dpi_functions.cpp
  src/window/form_controls.cpp
  src/window/form_fonts.cpp
  src/window/form_main.cpp
  src/window/message_loop.cpp
  src/window/open_dialog.cpp
  src/window/picture_zunar.cpp
  src/window/settings_store.cpp
  src/window/shell_functions.cpp
  src/window/shortcuts.cpp
  src/window/system_paths.cpp
  src/window/tool_tips.cpp
  src/window/view_renderer.cpp)
target_link_libraries(zunar_window PUBLIC zunar_session gdi32 user32 comctl32 advapi32)

configure_file(src/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h)
add_executable(zunar WIN32 src/main.cpp src/resources/zunar.rc)
target_include_directories(zunar PRIVATE ${CMAKE_BINARY_DIR}/generated src/resources)
if(MINGW)
  # The release program carries no symbols: it stays small, as it is handed out.
  # The link map says which object each piece of its code came from, for the
  # check that AVX instructions come only from the AVX2 route.
  target_link_options(zunar PRIVATE -municode $<$<CONFIG:Release>:-s> LINKER:-Map=$<TARGET_FILE_DIR:zunar>/zunar.map)
endif()
# The manifest comes from zunar.rc alone: Visual Studio's linker would add one
# of its own as resource 1 too. (MinGW's linker adds none.)
if(MSVC)
  target_link_options(zunar PRIVATE /MANIFEST:NO)
endif()
target_link_libraries(zunar PRIVATE zunar_window zunar_finder_suggester)

# Benchmarks of the window under Wine (scripts/bench.sh runs them).
add_executable(window_bench bench/window_bench.cpp)
target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(window_bench PRIVATE zunar_window zunar_finder_suggester)

add_executable(minimal_window WIN32 bench/minimal_window.cpp)
# The same controls, manifest, icon and fonts as the program, and no logic.
add_executable(same_controls_window WIN32 bench/same_controls_window.cpp bench/same_controls_window.rc)
target_include_directories(same_controls_window PRIVATE src src/resources)
target_link_libraries(same_controls_window PRIVATE user32 gdi32 comctl32)
add_executable(startup_bench bench/startup_bench.cpp)
target_include_directories(startup_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(startup_bench PRIVATE psapi)
if(MINGW)
  target_link_options(minimal_window PRIVATE -municode)
  target_link_options(same_controls_window PRIVATE -municode)
  target_link_options(startup_bench PRIVATE -municode)
endif()
