# cmake -DTABLES_DIR=... -DOUT=... -P EmbedTables.cmake
# Writes a source that holds every tables/*.json as a string, looked up by file stem.
file(GLOB tables ${TABLES_DIR}/*.json)
list(SORT tables)
set(delimiter "zorvath_table")
set(body "")
foreach(table ${tables})
  get_filename_component(stem ${table} NAME_WE)
  file(READ ${table} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${table} contains the raw string delimiter")
  endif()
  string(APPEND body "    {\"${stem}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from level/tables/*.json; edit those files instead.
#include \"level/EmbeddedTables.h\"

#include <utility>

namespace zorvath {

std::optional<std::string_view> embeddedTableText(std::string_view stem) {
  static constexpr std::pair<std::string_view, std::string_view> tables[] = {
${body}  };
  for (const auto& [name, text] : tables) {
    if (name == stem) return text;
  }
  return std::nullopt;
}

}  // namespace zorvath
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
