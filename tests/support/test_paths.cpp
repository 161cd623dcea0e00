/*
 * Builds absolute paths from directories fixed at build time, creates unique temporary names, and
 * reads files whole.
 */
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string DataPath(const std::string& name) { return std::string(PLAYER_TEST_DATA_DIR) + "/" + name; }

std::string SourcePath(const std::string& name) { return std::string(PLAYER_SOURCE_DIR) + "/" + name; }

std::string BinaryPath(const std::string& name) { return std::string(PLAYER_BINARY_DIR) + "/" + name; }

std::string UniqueTempPath(const std::string& stem) {
  // The atomic count keeps concurrent calls in one process apart. The process id keeps apart test
  // programs running at the same time.
  static std::atomic<int> count{0};
  return ::testing::TempDir() + stem + "_" + std::to_string(getpid()) + "_" + std::to_string(count++);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives the same empty string as an empty file.
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace testsupport
