# 32-bit Windows, which many machines running 1C:Enterprise 7.7 still are.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZANDOR_MINGW i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
