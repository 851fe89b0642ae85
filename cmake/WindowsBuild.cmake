# The Windows programs, cross-built with mingw-w64 in trees of their own with
# the same sources: for 64-bit Windows in build/windows, which the Wine tests
# run, and for 32-bit Windows in build/windows-x86, which they run where Wine
# runs 32-bit programs and read where it does not.
include(ExternalProject)
cmake_host_system_information(RESULT ZANDOR_CORES QUERY NUMBER_OF_LOGICAL_CORES)
function(zandor_windows_build name toolchain)
    ExternalProject_Add(${name}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/${name}
        CMAKE_GENERATOR Ninja
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/${toolchain}.cmake
            -DCMAKE_BUILD_TYPE=Release
            # -O3 brings GCC 12's false -Wrestrict alarms on string concatenation.
            "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
            # The static runtime libraries bring their debugging sections.
            -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${ZANDOR_CORES}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD ON
        ${ARGN})
endfunction()
zandor_windows_build(windows mingw-w64-x86_64)
zandor_windows_build(windows-x86 mingw-w64-i686)
set(ZANDOR_WINDOWS_BIN_DIR ${CMAKE_BINARY_DIR}/windows/bin)
