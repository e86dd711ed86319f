# answers for libsdl2-ttf-2.20.1+dfsg-2 with options 2859c213f6ddb9dd on binutils-mingw-w64-x86-64 2.40-2+10.4, cmake 3.25.1-1, g++-mingw-w64-x86-64-posix 12.2.0-14+deb12u1+25.2+b1, mingw-w64-x86-64-dev 10.0.0-3
# Written by TYRDYSH_DERIVE_ANSWERS=1 from a real configure; do not edit.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "Have symbol __GLIBC__")
