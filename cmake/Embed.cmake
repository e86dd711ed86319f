# embed_files(<target> <set> <files...>): compiles the files into <target> as byte
# arrays, reachable at run time through `std::span<const EmbeddedFile> <set>()`
# (declared by the caller; see assets/embedded.h). Plain C++ arrays, so any
# compiler takes them; regenerated whenever a file changes.
set(EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(embed_files target set)
  set(sources)
  set(entries "")
  set(index 0)
  foreach(file IN LISTS ARGN)
    get_filename_component(abs ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${set}_${index}.cpp)
    set(symbol ${set}_${index})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${out} -DSYMBOL=${symbol} -P ${EMBED_SCRIPT}
      DEPENDS ${abs} ${EMBED_SCRIPT}
      COMMENT "Embedding ${name}"
      VERBATIM)
    list(APPEND sources ${out})
    string(APPEND decls "extern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
    string(APPEND entries "    {\"${name}\", embedded::${symbol}, embedded::${symbol}_size},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/embedded/${set}.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT "// Generated: the files of the set `${set}`.
#include <cstddef>
#include <span>
#include \"embedded.h\"

namespace embedded {
${decls}}

namespace tyrdysh {
std::span<const EmbeddedFile> ${set}() {
  static const EmbeddedFile files[] = {
${entries}  };
  return files;
}
}  // namespace tyrdysh
" @ONLY)
  target_sources(${target} PRIVATE ${sources} ${table})
endfunction()

# subset_fonts(<output list variable> <fonts...>): each font cut down at build
# time to the characters the program can draw, into the build folder under its
# own file name: the game's texts (single-byte Windows Cyrillic, so its whole
# repertoire), the digits and the typed resolutions, and what the dialogs
# accept, Dear ImGui's Latin and Cyrillic ranges (GetGlyphRangesCyrillic) with
# its fallback characters. Nine tenths of a whole face are glyphs of other
# scripts, which the web page would carry for nothing.
# The web program's faces also leave out their hinting (the TrueType programs
# that fit outlines to the pixel grid: half of each face, 46 KB of a first
# visit with brotli): its FreeType then draws the outlines as they are, a
# little softer in the game's text, while Dear ImGui's dialogs never hint. The
# desktop programs keep the hinting they draw with.
set(TYRDYSH_FONT_CHARACTERS
    "U+0020-007E,U+00A0-00FF,U+0400-052F,U+2DE0-2DFF,U+A640-A69F,U+2010-2026,U+2030,U+2039,U+203A,U+20AC,U+2116,U+2122,U+FFFD")
find_program(TYRDYSH_PYFTSUBSET pyftsubset REQUIRED)  # Debian's fonttools
# The script runs under the Python that has fontTools: pyftsubset's own.
file(STRINGS ${TYRDYSH_PYFTSUBSET} fonttools_python LIMIT_COUNT 1)
string(REGEX REPLACE "^#! *" "" TYRDYSH_FONTTOOLS_PYTHON "${fonttools_python}")
set(SUBSET_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/subset_font.py)
if(EMSCRIPTEN)
  set(TYRDYSH_FONT_HINTING drop)
else()
  set(TYRDYSH_FONT_HINTING keep)
endif()

function(subset_fonts out)
  set(outputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/fonts/${name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
      COMMAND ${TYRDYSH_FONTTOOLS_PYTHON} ${SUBSET_SCRIPT} ${file} ${output} "${TYRDYSH_FONT_CHARACTERS}"
              "Tyrdysh Sans" ${TYRDYSH_FONT_HINTING}
      DEPENDS ${file} ${SUBSET_SCRIPT}
      COMMENT "Subsetting ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()
