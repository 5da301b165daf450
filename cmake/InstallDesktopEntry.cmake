# Run by `cmake --install` (the rule in cmake/Install.cmake sets the
# MEGACHOW_ variables): writes the desktop entry for the prefix being
# installed to, and installs it. The menu starts the program through the
# user's PATH, and Debian puts only /usr/local/games and /usr/games on it:
# under any other prefix the entry names the program by its full path.
# The install script sets no policies; this file's are those of today.
cmake_policy(VERSION 3.25)
cmake_path(ABSOLUTE_PATH MEGACHOW_PROGRAM NORMALIZE)
cmake_path(GET MEGACHOW_PROGRAM PARENT_PATH program_folder)
cmake_path(GET MEGACHOW_PROGRAM FILENAME program_name)

if(program_folder STREQUAL "/usr/games" OR program_folder STREQUAL "/usr/local/games")
  set(MEGACHOW_EXEC ${program_name})
else()
  if(MEGACHOW_PROGRAM MATCHES "[\n\r]")
    message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${MEGACHOW_PROGRAM}")
  endif()
  # The desktop entry format's quoting: a path with a blank or another
  # reserved character goes in double quotes, inside which a backslash, a
  # double quote, a backquote and a dollar sign take a backslash; that
  # backslash, like any in a value, is written twice. A percent sign is
  # written twice everywhere.
  set(exec "${MEGACHOW_PROGRAM}")
  if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    foreach(character "\"" "`" "$")
      string(REPLACE "${character}" "\\\\${character}" exec "${exec}")
    endforeach()
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "%" "%%" MEGACHOW_EXEC "${exec}")
endif()

configure_file("${MEGACHOW_ENTRY_TEMPLATE}" "${MEGACHOW_ENTRY}" @ONLY)
file(INSTALL "${MEGACHOW_ENTRY}" DESTINATION "${MEGACHOW_ENTRY_FOLDER}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
