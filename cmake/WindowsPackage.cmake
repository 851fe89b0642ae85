# The folder and the .zip handed out to Windows users: the programs (the
# desktop zandor.exe and its console twin zandor.com), a README of their own
# (CR LF, for Notepad), the bundled example, the template set and the
# runtime that zandor run builds modules with (its header and libraries in
# the folder runtime); no DLL beyond Windows' own is needed.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86")
    set(ZANDOR_PACKAGE Zandor-${PROJECT_VERSION}-windows-x86)
else()
    set(ZANDOR_PACKAGE Zandor-${PROJECT_VERSION}-windows-x64)
endif()
set(ZANDOR_PACKAGE_DIR ${CMAKE_BINARY_DIR}/${ZANDOR_PACKAGE})
configure_file(${PROJECT_SOURCE_DIR}/dist/README-Windows.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
set(ZANDOR_PACKAGE_FILES
    $<TARGET_FILE:zandor>
    $<TARGET_FILE:zandor_console>
    $<TARGET_FILE:stgpick>
    $<TARGET_FILE:infrax>
    ${CMAKE_BINARY_DIR}/README.txt
    ${PROJECT_SOURCE_DIR}/examples/example.md)
add_custom_target(package_zip ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZANDOR_PACKAGE_DIR} ${ZANDOR_PACKAGE_DIR}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZANDOR_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZANDOR_PACKAGE_FILES} ${ZANDOR_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/${ZANDOR_RUNTIME_LIBRARY_DIR}
            ${ZANDOR_PACKAGE_DIR}/runtime
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/examples/templates ${ZANDOR_PACKAGE_DIR}/templates
    COMMAND ${CMAKE_COMMAND} -E tar cf ${ZANDOR_PACKAGE}.zip --format=zip ${ZANDOR_PACKAGE}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${ZANDOR_PACKAGE}.zip"
    VERBATIM)
add_dependencies(package_zip zandor zandor_console stgpick infrax zandor_runtime zandor_runtime_main)
