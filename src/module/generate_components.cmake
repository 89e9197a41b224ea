# Writes the component bindings of a form from its design, as a form compiler does: one
# X(Class, Name) entry per `object` block of the design, in design order, so that the form class
# declares one typed member per component and binds it by name, and a control renamed or
# removed in the design is a compile error wherever the code uses it. `inherited` blocks are
# left out: they change the base form's components, which the base binds. Fields are components
# like any other and get members too.
#
# A design class maps to the C++ type that a layer registers for it
# (RegisterComponentClass<TType>("TClass") in the registration sources given); a class that no
# layer registers stops the generation, naming the design line.
#
# Writes two headers: LIST_HEADER (forward declarations of the types and the macro MACRO) for
# the form's header, and TYPES_HEADER (the includes that declare the types) for the source that
# binds the components.
#
# cmake -DDESIGN=<form.design> -DMACRO=<NAME> -DLIST_HEADER=<file.h> -DTYPES_HEADER=<file.h>
#       -DREGISTRIES=<registration source;...> -DINCLUDE_ROOT=<folder the includes start from>
#       -P generate_components.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required DESIGN MACRO LIST_HEADER TYPES_HEADER REGISTRIES INCLUDE_ROOT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "generate_components.cmake: -D${required}=... is missing")
  endif()
endforeach()

# The line of `text` at which `needle` first occurs, for messages.
function(line_of text needle out)
  string(FIND "${text}" "${needle}" position)
  string(SUBSTRING "${text}" 0 ${position} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

# The header that declares `type`, searched from the #include lines given and then through the
# headers they include in turn (a type may come with another's header).
function(declaring_header type include_lines out)
  set(pending)
  foreach(line IN LISTS include_lines)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" path "${line}")
    list(APPEND pending "${path}")
  endforeach()
  set(visited)
  while(pending)
    list(POP_FRONT pending path)
    if(path IN_LIST visited OR NOT EXISTS "${INCLUDE_ROOT}/${path}")
      continue()
    endif()
    list(APPEND visited "${path}")
    file(STRINGS "${INCLUDE_ROOT}/${path}" declarations
         REGEX "^(class|struct) ${type}( final)?( :|[ ]*{)")
    if(declarations)
      set(${out} "${path}" PARENT_SCOPE)
      return()
    endif()
    file(STRINGS "${INCLUDE_ROOT}/${path}" nested REGEX "^#include \"")
    foreach(line IN LISTS nested)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" nested_path "${line}")
      list(APPEND pending "${nested_path}")
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The registered design classes: class name -> C++ type, and the includes of its registration.
set(registered_classes)
foreach(registry IN LISTS REGISTRIES)
  file(STRINGS "${registry}" registrations REGEX "RegisterComponentClass<")
  file(STRINGS "${registry}" includes REGEX "^#include \"")
  foreach(registration IN LISTS registrations)
    if(NOT registration MATCHES "RegisterComponentClass<([A-Za-z0-9_]+)>\\(\"([A-Za-z0-9_]+)\"\\)")
      message(FATAL_ERROR "${registry}: cannot read the registration '${registration}'")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(class "${CMAKE_MATCH_2}")
    list(APPEND registered_classes "${class}")
    set(type_of_${class} "${type}")
    set(registry_of_${class} "${registry}")
    set(includes_of_${class} "${includes}")
  endforeach()
endforeach()

file(READ "${DESIGN}" design)
get_filename_component(design_name "${DESIGN}" NAME)
string(REGEX MATCHALL "\n[ \t]*(object|inherited)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*:[ \t]*[A-Za-z_][A-Za-z0-9_]*"
       blocks "\n${design}")
if(NOT blocks)
  message(FATAL_ERROR "${design_name}: no form block (object NAME: TClass) found")
endif()
# The first block is the form itself.
list(REMOVE_AT blocks 0)

set(entries)
set(types)
set(headers)
set(names_seen)
foreach(block IN LISTS blocks)
  string(REGEX MATCH "(object|inherited)[ \t]+([A-Za-z0-9_]+)[ \t]*:[ \t]*([A-Za-z0-9_]+)" head "${block}")
  set(kind "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(class "${CMAKE_MATCH_3}")
  if(NOT kind STREQUAL "object")
    continue()
  endif()
  if(NOT class IN_LIST registered_classes)
    line_of("${design}" "${head}" line)
    message(FATAL_ERROR "${design_name}:${line}: the component ${name} is of class ${class}, "
            "which no layer registers for designs; correct the class or register it")
  endif()
  # Components are found by name regardless of letter case.
  string(TOLOWER "${name}" key)
  if(key IN_LIST names_seen)
    line_of("${design}" "${head}" line)
    message(FATAL_ERROR "${design_name}:${line}: a second component named ${name}")
  endif()
  list(APPEND names_seen "${key}")
  set(type "${type_of_${class}}")
  if(NOT DEFINED header_of_${type})
    declaring_header("${type}" "${includes_of_${class}}" header_of_${type})
    if(NOT header_of_${type})
      message(FATAL_ERROR "${registry_of_${class}} registers ${type}, which none of its includes declares")
    endif()
  endif()
  list(APPEND entries "  X(${type}, ${name})")
  list(APPEND types "${type}")
  list(APPEND headers "${header_of_${type}}")
endforeach()
if(NOT entries)
  message(FATAL_ERROR "${design_name}: the form has no components of its own to bind")
endif()
list(REMOVE_DUPLICATES types)
list(SORT types)
list(REMOVE_DUPLICATES headers)
list(SORT headers)

set(generated "// Generated from ${design_name} by generate_components.cmake; do not edit.")

set(list_text "${generated}\n// Every component of the form's own design as X(Class, Name), in design order.\n#pragma once\n\n")
foreach(type IN LISTS types)
  string(APPEND list_text "class ${type};\n")
endforeach()
list(JOIN entries " \\\n" body)
string(APPEND list_text "\n#define ${MACRO}(X) \\\n${body}\n")

set(types_text "${generated}\n// The headers that declare the classes of ${MACRO}.\n#pragma once\n\n")
foreach(header IN LISTS headers)
  string(APPEND types_text "#include \"${header}\"\n")
endforeach()

# Rewrites a header only when its text changes, so that its users are not rebuilt for nothing.
function(write_if_changed path text)
  file(WRITE "${path}.tmp" "${text}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()
write_if_changed("${LIST_HEADER}" "${list_text}")
write_if_changed("${TYPES_HEADER}" "${types_text}")
