# The registry of every window and dialog template, made from the headers that declare them: a
# header of src/ with a line `const DialogTemplate& NameTemplate();` puts that template into
# AllDialogTemplates(), so the layout check and the screenshot program see a new dialog without a
# list to edit. Needs the libraries that define the templates.

function(torva_dialog_template_registry target)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  set(includes "")
  set(entries "")
  foreach(header IN LISTS headers)
    # platform/ defines the template type; platform/qt and platform/script build from templates.
    if(header MATCHES "/src/platform/")
      continue()
    endif()
    # A header edited to declare a template reconfigures the build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(STRINGS ${header} declarations REGEX "^const DialogTemplate& [A-Za-z0-9_]+Template\\(\\);")
    if(NOT declarations)
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
    string(APPEND includes "#include \"${relative}\"\n")
    foreach(declaration IN LISTS declarations)
      string(REGEX REPLACE "^const DialogTemplate& ([A-Za-z0-9_]+)\\(\\);.*" "\\1" function "${declaration}")
      string(APPEND entries "      &${function}(),\n")
    endforeach()
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated/all_dialog_templates.cpp)
  set(text "// Made by cmake/DialogTemplates.cmake from the headers of src/; do not edit.\n")
  string(APPEND text "#include \"templates/all_dialog_templates.h\"\n\n${includes}\nnamespace torva {\n\n")
  string(APPEND text "const std::vector<const DialogTemplate*>& AllDialogTemplates() {\n")
  string(APPEND text "  static const std::vector<const DialogTemplate*> templates = {\n${entries}  };\n")
  string(APPEND text "  return templates;\n}\n\n}  // namespace torva\n")
  file(CONFIGURE OUTPUT ${generated} CONTENT "${text}" @ONLY)
  add_library(${target} STATIC ${generated})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARGN})
  torva_warnings(${target})
endfunction()
