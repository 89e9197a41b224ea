# The component-list generator against small designs and a registration source of its own:
# what becomes a member and of which type, where the types are declared, and the designs it
# refuses. Run with -DGENERATOR=<generate_components.cmake> -DWORK_DIR=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

function(fail text)
  message(SEND_ERROR "${text}")
  set_property(GLOBAL APPEND PROPERTY failed_checks "x")
endfunction()

# Fails with complaint unless text holds needle.
function(expect_contains text needle complaint)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    fail("${complaint}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(include_root "${WORK_DIR}/include")

# A registration source in the platform's form: the design class TWidget is the C++ type
# TWidgetImpl, and TItem is declared in a header that another one includes.
file(WRITE "${include_root}/fx/widgets.h" "#pragma once\nclass TWidgetImpl : public TComponent {\n};\nclass TText final : public TWidgetImpl {\n};\n")
file(WRITE "${include_root}/fx/menu.h" "#pragma once\n#include \"fx/menu_item.h\"\nclass TItem;\n")
file(WRITE "${include_root}/fx/menu_item.h" "#pragma once\nclass TItem : public TComponent {\n};\n")
file(WRITE "${WORK_DIR}/fx_classes.cpp" "#include \"fx/fx_classes.h\"\n\n#include \"fx/menu.h\"\n#include \"fx/widgets.h\"\n\nvoid RegisterFxClasses() {\n  RegisterComponentClass<TWidgetImpl>(\"TWidget\");\n  RegisterComponentClass<TItem>(\"TItem\");\n  RegisterComponentClass<TText>(\"TText\");\n}\n")

# Runs the generator on a design text; sets result, error, list and types.
function(generate design_text)
  file(WRITE "${WORK_DIR}/frm_test.design" "${design_text}")
  file(REMOVE "${WORK_DIR}/list.h" "${WORK_DIR}/types.h")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DDESIGN=${WORK_DIR}/frm_test.design -DMACRO=FRM_TEST_COMPONENTS
            -DLIST_HEADER=${WORK_DIR}/list.h -DTYPES_HEADER=${WORK_DIR}/types.h
            -DREGISTRIES=${WORK_DIR}/fx_classes.cpp -DINCLUDE_ROOT=${include_root}
            -P "${GENERATOR}"
    RESULT_VARIABLE code ERROR_VARIABLE stderr)
  set(result "${code}" PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " stderr "${stderr}")
  set(error "${stderr}" PARENT_SCOPE)
  set(list "" PARENT_SCOPE)
  set(types "" PARENT_SCOPE)
  if(EXISTS "${WORK_DIR}/list.h")
    file(READ "${WORK_DIR}/list.h" text)
    set(list "${text}" PARENT_SCOPE)
  endif()
  if(EXISTS "${WORK_DIR}/types.h")
    file(READ "${WORK_DIR}/types.h" text)
    set(types "${text}" PARENT_SCOPE)
  endif()
endfunction()

# The form's own components, fields and nested ones included, in design order; the root and the
# base's inherited components are not members; texts that look like blocks are not blocks.
generate([[inherited frmTest: TfrmTest
  Caption = 'object frmFake: TWidget'
  inherited pnlBase: TWidget
    object edtNome: TWidget
      Items.Strings = (
        'object itmFake: TItem')
      object fldNome: TText
      end
    end
  end
  object mnuArquivo: TItem
  end
end
]])
if(NOT result EQUAL 0)
  fail("a valid design was refused: ${error}")
else()
  expect_contains("${list}"
    "#define FRM_TEST_COMPONENTS(X) \\\n  X(TWidgetImpl, edtNome) \\\n  X(TText, fldNome) \\\n  X(TItem, mnuArquivo)\n"
    "the list is not the three own components in design order:\n${list}")
  expect_contains("${list}" "class TItem;\nclass TText;\nclass TWidgetImpl;\n"
    "the list does not declare each C++ type once, in order:\n${list}")
  foreach(absent pnlBase frmTest frmFake itmFake)
    string(FIND "${list}" "${absent}" at)
    if(NOT at EQUAL -1)
      fail("${absent} is not a component of the form's own design but is listed:\n${list}")
    endif()
  endforeach()
  expect_contains("${types}" "#include \"fx/menu_item.h\"\n#include \"fx/widgets.h\"\n"
    "the types header does not include the declaring headers:\n${types}")
endif()

# A form written as an object block of its own class is the root, not a member.
generate("object frmTest: TfrmTest\n  object edtNome: TWidget\n  end\nend\n")
expect_contains("${list}" "#define FRM_TEST_COMPONENTS(X) \\\n  X(TWidgetImpl, edtNome)\n"
  "a root object block is not the form itself: ${error}${list}")

# Designs that must stop the build, with what the message must say.
set(refused_designs
  "unknown class|inherited frmTest: TfrmTest\n  object edtNome: TWidget\n  end\n  object edtSigla: TEditt\n  end\nend\n|frm_test.design:4: the component edtSigla is of class TEditt, which no layer registers"
  "a name twice in other letter case|inherited frmTest: TfrmTest\n  object edtNome: TWidget\n  end\n  object EDTNOME: TText\n  end\nend\n|frm_test.design:4: a second component named EDTNOME"
  "no form block|Caption = 'x'\n|no form block"
)
foreach(case IN LISTS refused_designs)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 design)
  list(GET parts 2 expected)
  string(REPLACE "\\n" "\n" design "${design}")
  generate("${design}")
  if(result EQUAL 0)
    fail("${what}: the design was accepted")
  else()
    expect_contains("${error}" "${expected}" "${what}: the message does not say '${expected}': ${error}")
  endif()
  if(EXISTS "${WORK_DIR}/list.h")
    fail("${what}: a list was written for a refused design")
  endif()
endforeach()

get_property(failed_checks GLOBAL PROPERTY failed_checks)
list(LENGTH failed_checks failures)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the component-list generator failed")
endif()
