# answers for googletest-1.12.1-0.2 with options c4b625657dc9803d on binutils-mingw-w64-x86-64 2.40-2+10.4, cmake 3.25.1-1, g++-mingw-w64-x86-64-posix 12.2.0-14+deb12u1+25.2+b1, mingw-w64-x86-64-dev 10.0.0-3
# Written by TYRDYSH_DERIVE_ANSWERS=1 from a real configure; do not edit.
