#pragma once
// The documented schema held against an export: python3-jsonschema validates a JSON file against
// docs/design-json.schema.json.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva::testing {

// Whether python3-jsonschema finds the JSON file valid under docs/design-json.schema.json; the
// validator's complaint otherwise.
inline std::string SchemaComplaint(const std::filesystem::path& file) {
  TempFolder scratch;
  const std::string command = "python3 -c " +
      ShellQuoted("import json, sys, jsonschema\n"
                  "schema = json.load(open(sys.argv[1]))\n"
                  "jsonschema.Draft7Validator.check_schema(schema)\n"
                  "jsonschema.validate(json.load(open(sys.argv[2])), schema)\n") +
      " " + ShellQuoted(std::string(TORVA_SOURCE_DIR) + "/docs/design-json.schema.json") + " " +
      ShellQuoted(file.string()) + " >" + ShellQuoted((scratch / "out").string()) + " 2>&1";
  if (std::system(command.c_str()) == 0) return "";
  const std::string complaint = ReadText(scratch / "out");
  return complaint.empty() ? "python3 with jsonschema could not run" : complaint;
}

}  // namespace torva::testing
