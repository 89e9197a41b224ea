# Writes a C++ source that returns the text of a form design (build-time step).
#   cmake -DINPUT=design -DOUTPUT=source.cpp -DFUNCTION=name -DHEADER=header.h -P embed_design.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")design\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter )design\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "  static constexpr char text[] = R\"design(${text})design\";\n"
  "  return std::string_view(text, sizeof(text) - 1);\n"
  "}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
