// make_samples OUT.MEC: writes the sample designs into a new mech file (samples/TORVA.MEC is made
// by it). Refuses to write when a design breaks a construction rule.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

#include "sample_designs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_samples OUT.MEC\n";
    return 2;
  }
  try {
    const auto records = torva::samples::SampleRecords();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (const auto& record : records) {
      const auto bytes = torva::EncodeRecord(record);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    if (!out) {
      std::cerr << "make_samples: cannot write " << argv[1] << "\n";
      return 2;
    }
    std::cout << records.size() << " designs written to " << argv[1] << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_samples: " << error.what() << "\n";
    return 1;
  }
}
