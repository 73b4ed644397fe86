# Compiler warnings and the flags of a Debian build.
#
# Every target is built with -Wall -Wextra; SLALOM_WERROR makes any warning
# fail the build (./test.sh turns it on, so no warning comes back).
#
# SLALOM_DEBIAN_BUILDFLAGS builds with the flags dpkg-buildflags gives for
# this Debian release with all hardening on (fortify, stack protector,
# relro and now, PIE), in place of CMake's own optimisation flags, and maps
# the source and build directories to fixed names, so that no build path
# ends up in the program. package.sh builds the Debian package with it.
add_compile_options(-Wall -Wextra)
# GCC 12's -Wrestrict takes libstdc++'s own "literal" + std::string for an
# overlapping memcpy (GCC bug 105329), depending on how much it inlines: the
# same line warns or not with the length of the source path. A false alarm
# that no code of ours can avoid for good, so it is off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

option(SLALOM_WERROR "Fail the build on any compiler warning" OFF)
if(SLALOM_WERROR)
  add_compile_options(-Werror)
endif()

option(SLALOM_DEBIAN_BUILDFLAGS "Build with the flags of dpkg-buildflags (hardening=+all)" OFF)
if(SLALOM_DEBIAN_BUILDFLAGS)
  find_program(SLALOM_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT SLALOM_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "SLALOM_DEBIAN_BUILDFLAGS needs dpkg-buildflags: install the Debian package dpkg-dev")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the top of the source tree: the -ffile-prefix-map it gives
    # maps that directory to ".".
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${SLALOM_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE SLALOM_DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # CMake passes CPPFLAGS nowhere: they go with the compiler flags. The build
  # tree is mapped after the source tree, so it wins for a build tree inside
  # the sources.
  set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${SLALOM_DEB_CPPFLAGS} ${SLALOM_DEB_CXXFLAGS} -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${CMAKE_${kind}_LINKER_FLAGS} ${SLALOM_DEB_LDFLAGS}")
  endforeach()
  message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${SLALOM_DEB_LDFLAGS}")
endif()
