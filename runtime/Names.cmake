# Writes OUT: a definition of every built-in name that zandor_runtime.h
# declares ("extern CBuiltin A, B;" becomes "CBuiltin A("A");" ...), so the
# list of names stays in the header alone.
file(READ "${HEADER}" text)
string(REGEX MATCHALL "extern CBuiltin[^;]*;" declarations "${text}")
set(out "// Generated from zandor_runtime.h by Names.cmake.\n#include \"zandor_runtime.h\"\n\nnamespace zandor {\n")
foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^extern CBuiltin|;$" "" names "${declaration}")
    string(REGEX REPLACE "[ \t\r\n]" "" names "${names}")
    string(REPLACE "," ";" names "${names}")
    foreach(name IN LISTS names)
        string(APPEND out "CBuiltin ${name}(\"${name}\");\n")
    endforeach()
endforeach()
string(APPEND out "} // namespace zandor\n")
file(WRITE "${OUT}.tmp" "${out}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
