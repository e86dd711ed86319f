# answers for freetype-2.12.1+dfsg-5+deb12u4 with options 7f586f43ef6bcf1f on binaryen 108-1, clang-14 1:14.0.6-12, cmake 3.25.1-1, emscripten 3.1.6~dfsg-5, lld-14 1:14.0.6-12
# Written by TYRDYSH_DERIVE_ANSWERS=1 from a real configure; do not edit.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "Have include fcntl.h")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "Have include unistd.h")
