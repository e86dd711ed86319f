# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix thread
# model: std::thread and std::mutex work, which Google Benchmark needs).
# TYRDYSH_WINDOWS_PREFIX names the folder the libraries were built into.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Try-compiles read this file again: hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TYRDYSH_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TYRDYSH_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the Windows libraries, never the machine's own.
if(TYRDYSH_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${TYRDYSH_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Everything static, the C and C++ runtimes and winpthread included: the
# program is one file that needs only the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
