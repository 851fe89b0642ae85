# Cross-building the Windows programs with Debian's mingw-w64 (the POSIX
# thread flavour, whose winpthread links statically), for the processor
# the including file names in ZANDOR_MINGW.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZANDOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZANDOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZANDOR_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZANDOR_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the static zlib, so that no DLL but Windows' own is needed.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
