#pragma once

// The CPU figures the match runner measures, read from its simple file:
// one "key value" line each, keys cpu.<l|r>.<name> (for instance
// cpu.l.name, cpu.l.ms_per_player_cycle), '#' starting a comment line.

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace match_report {

struct CpuFigures {
  // Names in the order they first appear, and each side's value of each
  // name (empty where the file gives none).
  std::vector<std::string> names;
  std::array<std::vector<std::string>, 2> values;
};

// False when nothing in it reads; what does not read is added to notes.
bool ReadCpuFile(std::istream& in, CpuFigures& cpu, std::vector<std::string>& notes);
bool ReadCpuFilePath(const std::string& path, CpuFigures& cpu, std::vector<std::string>& notes);

// Both teams side by side, one name a row.
void WriteCpuText(std::ostream& out, const CpuFigures& cpu);
// The lines again, as cpu.<l|r>.<name> value.
void WriteCpuValues(std::ostream& out, const CpuFigures& cpu);

}  // namespace match_report
