# answers for libsdl2-mixer-2.6.2+dfsg-2 with options 2f33e7f05a4119a1 on binaryen 108-1, clang-14 1:14.0.6-12, cmake 3.25.1-1, emscripten 3.1.6~dfsg-5, lld-14 1:14.0.6-12
# Written by TYRDYSH_DERIVE_ANSWERS=1 from a real configure; do not edit.
