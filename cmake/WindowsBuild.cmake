# The Windows programs, cross-built with mingw-w64 in a tree of their own
# (build/windows) with the same sources; `make windows` builds this target.
include(ExternalProject)
cmake_host_system_information(RESULT ZANDOR_CORES QUERY NUMBER_OF_LOGICAL_CORES)
ExternalProject_Add(windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/windows
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
        -DCMAKE_BUILD_TYPE=Release
        # -O3 brings GCC 12's false -Wrestrict alarms on string concatenation.
        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
        # The static runtime libraries bring their debugging sections.
        -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${ZANDOR_CORES}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
set(ZANDOR_WINDOWS_BIN_DIR ${CMAKE_BINARY_DIR}/windows/bin)
