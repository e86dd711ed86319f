# answers for libsdl2-ttf-2.20.1+dfsg-2 with options 0ba3199dd4333b07 on binaryen 108-1, clang-14 1:14.0.6-12, cmake 3.25.1-1, emscripten 3.1.6~dfsg-5, lld-14 1:14.0.6-12
# Written by TYRDYSH_DERIVE_ANSWERS=1 from a real configure; do not edit.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "Have symbol __GLIBC__")
