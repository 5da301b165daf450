# The text glyphs are the 8 x 8 code-page-437 font of the VGA BIOS, read at
# configure time from the VGA BIOS image that Debian's seabios package installs
# (scripts/setup.sh installs it). The font is found by its first three glyphs:
# the blank cell, the smiling face and the inverse smiling face.
set(VGA_BIOS_IMAGE "/usr/share/seabios/vgabios-stdvga.bin" CACHE FILEPATH "VGA BIOS image holding the 8x8 font")

function(megachow_generate_font output)
  if(NOT EXISTS "${VGA_BIOS_IMAGE}")
    message(FATAL_ERROR "The font comes from ${VGA_BIOS_IMAGE}: install it with 'apt-get install seabios' "
                        "(scripts/setup.sh does), or set VGA_BIOS_IMAGE to another VGA BIOS image.")
  endif()
  file(READ "${VGA_BIOS_IMAGE}" image HEX)
  string(FIND "${image}" "00000000000000007e81a581bd99817e7effdbffc3e7ff7e" at)
  math(EXPR odd "${at} % 2")
  if(at LESS 0 OR odd)
    message(FATAL_ERROR "${VGA_BIOS_IMAGE} holds no 8x8 VGA font")
  endif()
  string(SUBSTRING "${image}" ${at} 4096 font)
  set(text "// Generated at configure time from ${VGA_BIOS_IMAGE}; do not edit.\n")
  foreach(glyph RANGE 0 255)
    math(EXPR start "${glyph} * 16")
    string(SUBSTRING "${font}" ${start} 16 rows)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," rows "${rows}")
    string(APPEND text "{${rows}}, // ${glyph}\n")
  endforeach()
  file(WRITE "${output}.new" "${text}")
  configure_file("${output}.new" "${output}" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VGA_BIOS_IMAGE}")
endfunction()
