# Writes a C++ source that holds a text file's bytes, so that a tool carries
# the file within it: run as cmake -DINPUT=FILE -DOUTPUT=FILE.cpp
# -DNAME=Function -P EmbedText.cmake. The function, in namespace zx::pack,
# gives the text as a std::string_view. The output is rewritten only where
# its text changes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
     "// Generated from ${INPUT} by EmbedText.cmake; do not edit.\n"
     "#include <string_view>\n\n"
     "namespace zx::pack {\n"
     "namespace {\n"
     "constexpr unsigned char Bytes[${size} + 1] = {\n    ${bytes}0};\n"
     "}  // namespace\n\n"
     "std::string_view ${NAME}() {\n"
     "    return {reinterpret_cast<const char*>(Bytes), ${size}};\n"
     "}\n\n"
     "}  // namespace zx::pack\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
