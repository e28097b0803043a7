# Writes R3.h, the table of text keys, from the text data (see src/platform/locale/TextTable.h):
#   cmake -DTEXT_DIR=assets/text -DOUTPUT=build/.../text/R3.h -P GenerateR3.cmake
# Each key of any language becomes R3::strings::<key>; R3::strings::Names lists them all,
# comma-separated in ordinal order. A key used in code but missing from the data then fails the
# build. Bad data stops the build with the file (and line) at fault; the old header is kept.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED TEXT_DIR OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "GenerateR3: pass -DTEXT_DIR=<text folder> -DOUTPUT=<header>")
endif()

function(read_json file out)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file}: missing")
  endif()
  file(READ "${file}" text)
  string(JSON type ERROR_VARIABLE problem TYPE "${text}")
  if(problem)
    message(FATAL_ERROR "${file}: not valid JSON: ${problem}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(list_file "${TEXT_DIR}/languages.json")
read_json("${list_file}" languages)
string(JSON type TYPE "${languages}")
if(NOT type STREQUAL "ARRAY")
  message(FATAL_ERROR "${list_file}: not a list of languages")
endif()
string(JSON language_count LENGTH "${languages}")
if(language_count EQUAL 0)
  message(FATAL_ERROR "${list_file}: lists no language")
endif()

set(keys "")
math(EXPR last_language "${language_count} - 1")
foreach(i RANGE ${last_language})
  math(EXPR number "${i} + 1")
  string(JSON code ERROR_VARIABLE problem GET "${languages}" ${i} code)
  if(problem OR NOT code MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "${list_file}: language ${number} needs a \"code\" of letters, digits, '-' or '_'")
  endif()
  set(file "${TEXT_DIR}/${code}.json")
  read_json("${file}" texts)
  string(JSON type TYPE "${texts}")
  if(NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${file}: not an object of texts")
  endif()
  string(JSON key_count LENGTH "${texts}")
  if(key_count GREATER 0)
    math(EXPR last_key "${key_count} - 1")
    foreach(k RANGE ${last_key})
      string(JSON key MEMBER "${texts}" ${k})
      if(NOT key MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" OR key STREQUAL "Names")
        message(FATAL_ERROR "${file}: the key \"${key}\" cannot name an entry of R3::strings "
                            "(letters, digits and '_', not starting with a digit, not \"Names\")")
      endif()
      string(JSON value_type TYPE "${texts}" "${key}")
      if(NOT value_type STREQUAL "STRING")
        message(FATAL_ERROR "${file}: the value of \"${key}\" is not a text")
      endif()
      list(APPEND keys "${key}")
    endforeach()
  endif()
endforeach()

list(REMOVE_DUPLICATES keys)
list(SORT keys COMPARE STRING CASE SENSITIVE ORDER ASCENDING)
list(JOIN keys "," names)

set(entries "")
foreach(key IN LISTS keys)
  string(APPEND entries "        static constexpr Platform::TextKey ${key}{\"${key}\"};\n")
endforeach()

set(header "// Generated from the text data by cmake/GenerateR3.cmake; edit the data, not this file.
#pragma once
#include \"platform/locale/TextKey.h\"

namespace Trelvik::Pindrift {

struct R3 {
    // One entry per text key; each converts to its text in the current language.
    struct strings {
${entries}
        // Every key, comma-separated, in ordinal order.
        static constexpr const char* Names = \"${names}\";
    };
};

}  // namespace Trelvik::Pindrift
")

# Written only when it changes, so a text edit that adds no key rebuilds nothing.
file(WRITE "${OUTPUT}.tmp" "${header}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
