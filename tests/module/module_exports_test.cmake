# The shared module exports exactly the symbols of module_exports.txt: every one that a host
# looks up is there, and no internal function, type or template of the module leaks out.
# Run with -DNM=<nm> -DMODULE=<libger004.so> -DEXPECTED=<module_exports.txt>.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${NM}" -D --defined-only -C "${MODULE}"
                OUTPUT_VARIABLE table RESULT_VARIABLE code ERROR_VARIABLE error)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${MODULE}: ${error}")
endif()

# nm prints "ADDRESS TYPE NAME"; the names may hold blanks but no line breaks.
string(REPLACE ";" "\\;" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
set(exported)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(STRINGS "${EXPECTED}" expected REGEX "^[^#]")

set(leaked ${exported})
list(REMOVE_ITEM leaked ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
list(LENGTH exported count)
message(STATUS "${MODULE} exports ${count} symbols")
if(leaked OR missing)
  list(JOIN leaked "\n  " leaked_text)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "The module's exports differ from ${EXPECTED}.\n"
          "Exported but not listed (give them hidden visibility):\n  ${leaked_text}\n"
          "Listed but not exported (mark them GER004_EXPORT):\n  ${missing_text}")
endif()
