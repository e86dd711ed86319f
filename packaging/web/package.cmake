# The web page, as `cmake --install` lays it out for tools/build-web (build-web/dist,
# which tools/release zips): the page, the program's .js and .wasm beside it, and
# the icon; the build without WebAssembly SIMD installs only its program, into
# plain/, for the page to load where a browser lacks SIMD. Nothing of a page is
# executable.
set(program $<TARGET_FILE:tyrdysh2> $<TARGET_FILE_DIR:tyrdysh2>/tyrdysh2.wasm)
if(TYRDYSH_WEB_SIMD)
  install(FILES ${PROJECT_SOURCE_DIR}/shell/program/web/index.html ${PROJECT_SOURCE_DIR}/shell/program/web/sw.js
                ${PROJECT_SOURCE_DIR}/shell/program/web/manifest.webmanifest ${program} DESTINATION .)
  install(FILES icons/hicolor/48x48/apps/tyrdysh2.png DESTINATION . RENAME icon.png)
else()
  install(FILES ${program} DESTINATION plain)
endif()
