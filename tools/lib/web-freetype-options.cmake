# FreeType's modules and options in the web build, included after its project().
add_compile_definitions("FT_CONFIG_MODULES_H=<${CMAKE_CURRENT_LIST_DIR}/web-ftmodules.h>"
                        "FT_CONFIG_OPTIONS_H=<${CMAKE_CURRENT_LIST_DIR}/web-ftoption.h>")
