# Installs the build tree twice, into a staging DESTDIR under the prefix /usr
# and straight into a prefix of its own, and checks each time that the game,
# its menu entry, its icons and its AppStream file land where desktops look
# for them and agree with one another.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -P check_install.cmake
foreach(var BUILD_DIR WORK_DIR APP_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

# Width and height of a PNG, from its IHDR chunk.
function(png_size file out)
  file(READ ${file} header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452")
    fail("${file} is not a PNG")
  endif()
  string(SUBSTRING ${header} 32 8 w)
  string(SUBSTRING ${header} 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()

# The value of `key` in the [Desktop Entry] group of a .desktop file.
function(desktop_key file key out)
  file(STRINGS ${file} lines REGEX "^${key}=")
  if(NOT lines)
    fail("${file} has no ${key}=")
  endif()
  list(GET lines 0 line)
  string(REGEX REPLACE "^${key}=" "" value "${line}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# `root` is where the prefix's files are: DESTDIR + prefix, or the prefix.
function(check_tree root)
  set(share ${root}/share)
  set(icons ${share}/icons/hicolor)
  set(desktop ${share}/applications/${APP_ID}.desktop)
  set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
  foreach(f ${root}/bin/slalom ${desktop} ${metainfo} ${icons}/48x48/apps/${APP_ID}.png
            ${icons}/256x256/apps/${APP_ID}.png ${icons}/scalable/apps/${APP_ID}.svg)
    if(NOT EXISTS ${f})
      fail("not installed: ${f}")
    endif()
  endforeach()
  foreach(size 48x48 256x256)
    png_size(${icons}/${size}/apps/${APP_ID}.png actual)
    if(NOT actual STREQUAL size)
      fail("the icon in ${size}/apps is ${actual}")
    endif()
  endforeach()
  # The menu entry starts the installed program and names the installed icon.
  desktop_key(${desktop} Exec exec)
  string(REGEX REPLACE " .*" "" program "${exec}")
  if(NOT EXISTS ${root}/bin/${program} OR IS_DIRECTORY ${root}/bin/${program})
    fail("Exec=${exec} is not a program in ${root}/bin")
  endif()
  desktop_key(${desktop} Icon icon)
  if(NOT icon STREQUAL APP_ID)
    fail("Icon=${icon}, but the icons are installed as ${APP_ID}")
  endif()
  file(READ ${metainfo} xml)
  foreach(tag "<id>${APP_ID}</id>" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
              "<binary>${program}</binary>")
    string(FIND "${xml}" "${tag}" at)
    if(at EQUAL -1)
      fail("${metainfo} lacks ${tag}")
    endif()
  endforeach()
endfunction()

# Every installed file must lie under the prefix: as the manifest records it
# (without DESTDIR), and as found on disk under `top`, the directory the
# install wrote into.
function(check_confined prefix root top)
  file(STRINGS ${BUILD_DIR}/install_manifest.txt installed)
  foreach(f ${installed})
    string(FIND "${f}" "${prefix}/" at)
    if(NOT at EQUAL 0)
      fail("installed outside ${prefix}: ${f}")
    endif()
  endforeach()
  file(GLOB_RECURSE written LIST_DIRECTORIES false ${top}/*)
  foreach(f ${written})
    string(FIND "${f}" "${root}/" at)
    if(NOT at EQUAL 0)
      fail("written outside ${root}: ${f}")
    endif()
  endforeach()
endfunction()

# install_into(prefix root top command...): runs the install command, then
# checks the tree at `root` (DESTDIR + prefix).
function(install_into prefix root top)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("install failed (${rc}):\n${out}")
  endif()
  check_tree(${root})
  check_confined(${prefix} ${root} ${top})
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(stage ${WORK_DIR}/stage)
install_into(/usr ${stage}/usr ${stage}
  ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)
set(home ${WORK_DIR}/home)
install_into(${home}/.local ${home}/.local ${home}
  ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${home}/.local)
