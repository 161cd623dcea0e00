#pragma once

#include <string>

namespace testsupport {

// Absolute path of a file under tests/data, so tests run from any directory.
std::string DataPath(const std::string& name);

// Absolute path of a file under the source tree (e.g. "data/FMDefenseweight").
std::string SourcePath(const std::string& name);

// Absolute path of a file under the build tree (e.g. the built player).
std::string BinaryPath(const std::string& name);

// A path in the test framework's temporary folder that no other test
// program, configuration or call uses: stem, then the process id and a
// count. Nothing is created there.
std::string UniqueTempPath(const std::string& stem);

// Whole contents of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace testsupport
