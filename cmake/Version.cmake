# The version lives once, in project() at the top of the tree. Everything
# that shows it takes it from there: the program (SlalomVersion.h, through
# the target slalom_version), the manual page, the AppStream release, the
# Debian changelog and package. A shell that shows the version (the web
# page too) links slalom_version and includes SlalomVersion.h.
set(SLALOM_VERSION_DIR ${CMAKE_BINARY_DIR}/version)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SlalomVersion.h.in ${SLALOM_VERSION_DIR}/SlalomVersion.h @ONLY)
add_library(slalom_version INTERFACE)
target_include_directories(slalom_version INTERFACE ${SLALOM_VERSION_DIR})
