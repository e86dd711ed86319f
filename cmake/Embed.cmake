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
