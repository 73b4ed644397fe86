# Run by CPack on the staged tree before it is packed: Debian keeps games in
# /usr/games, while `cmake --install` puts the game in bin/ next to the
# user's other programs. The game is stripped as dh_strip strips programs.
file(GLOB staged "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/slalom")
if(NOT staged)
  message(FATAL_ERROR "no usr/bin/slalom staged under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
get_filename_component(bin "${staged}" DIRECTORY)
get_filename_component(usr "${bin}" DIRECTORY)
execute_process(
  COMMAND ${CPACK_SLALOM_STRIP} --remove-section=.comment --remove-section=.note "${staged}"
  COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${staged}" "${usr}/games/slalom")
# Nothing else is in bin/ (the simulator is not packaged): no empty directory.
file(GLOB left "${bin}/*")
if(left)
  message(FATAL_ERROR "more than the game staged in ${bin}: ${left}")
endif()
file(REMOVE_RECURSE "${bin}")

# The menu entry names the game by its full path: a desktop session started
# without a login shell may have no /usr/games on its PATH.
file(GLOB entries "${usr}/share/applications/*.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=slalom(\n| )" "\nExec=/usr/games/slalom\\1" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "${entry} has no Exec=slalom to point at /usr/games")
  endif()
  file(WRITE "${entry}" "${changed}")
endforeach()
