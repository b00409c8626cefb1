# GoogleTest: the installed one for the native build (and for Visual Studio,
# if one is installed where CMake finds it); for Windows here compiled from
# Debian's source package, since no Windows binaries of it exist there.
# Without it the tests are off and everything else builds as usual.
set(ZUNAR_HAVE_GTEST OFF)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    set(ZUNAR_HAVE_GTEST ON)
  endif()
else()
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(ZUNAR_HAVE_GTEST ON)
  endif()
endif()
if(NOT ZUNAR_HAVE_GTEST)
  message(STATUS "GoogleTest not found: the tests are off; the program and its tools build as usual")
endif()
