/*
 * Reads per-side CPU figures from lines like "cpu.l.name value" and keeps them as a list of names
 * with one value column per side. It writes them back either as an aligned table or in the same
 * line form. ReadCpuFile grows both columns whenever it appends a name, so the columns stay as
 * long as the name list; both writers index on that and on there being two columns. Bad lines
 * become notes rather than failures.
 */
#include "tools/match_report/cpu_file.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

namespace match_report {

namespace {

std::string_view trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII from space to tilde passes, so a tab inside a value rejects the line.
bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

bool ReadCpuFile(std::istream& in, CpuFigures& cpu, std::vector<std::string>& notes) {
  std::string line;
  long lineNo = 0;
  bool any = false;
  // lineNo counts blank and comment lines too, so each note names the line's place in the file.
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    const std::size_t space = text.find_first_of(" \t");
    const std::string_view key = text.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : trim(text.substr(space));
    // More than six characters are required so the name after "cpu.l." is never empty. A key with
    // nothing after it is rejected too.
    const bool sideKey = key.size() > 6 && key.substr(0, 4) == "cpu." && (key[4] == 'l' || key[4] == 'r') &&
                         key[5] == '.';
    if (!sideKey || value.empty() || !printable(key) || !printable(value)) {
      notes.push_back("cpu file: line " + std::to_string(lineNo) + " is not cpu.<l|r>.<name> value");
      continue;
    }
    const std::string name(key.substr(6));
    auto at = std::find(cpu.names.begin(), cpu.names.end(), name);
    if (at == cpu.names.end()) {
      cpu.names.push_back(name);
      for (auto& v : cpu.values) v.emplace_back();
      at = cpu.names.end() - 1;
    }
    // A repeated key overwrites the earlier value.
    cpu.values[key[4] == 'l' ? 0 : 1][static_cast<std::size_t>(at - cpu.names.begin())] = std::string(value);
    any = true;
  }
  if (!any) notes.push_back("cpu file holds no figure");
  return any;
}

bool ReadCpuFilePath(const std::string& path, CpuFigures& cpu, std::vector<std::string>& notes) {
  std::ifstream in(path);
  if (!in) {
    notes.push_back("cpu file " + path + " cannot be read");
    return false;
  }
  return ReadCpuFile(in, cpu, notes);
}

void WriteCpuText(std::ostream& out, const CpuFigures& cpu) {
  // Values are right-aligned in columns at least 12 wide and 2 wider than the longest value, so a
  // 13-character value makes every column 15 wide.
  std::size_t nameWidth = 4, column = 12;
  for (std::size_t i = 0; i < cpu.names.size(); ++i) {
    nameWidth = std::max(nameWidth, cpu.names[i].size());
    for (const auto& side : cpu.values) column = std::max(column, side[i].size() + 2);
  }
  const auto cell = [&](const std::string& text, std::size_t width) {
    out << std::string(width > text.size() ? width - text.size() : 0, ' ') << text;
  };
  out << "\nCPU (from the match runner)\n";
  out << std::string(nameWidth, ' ');
  cell("left", column);
  cell("right", column);
  out << '\n';
  for (std::size_t i = 0; i < cpu.names.size(); ++i) {
    out << cpu.names[i] << std::string(nameWidth - cpu.names[i].size(), ' ');
    // An empty value, left by a name seen for the other side only, shows as "-".
    for (const auto& side : cpu.values) cell(side[i].empty() ? "-" : side[i], column);
    out << '\n';
  }
}

void WriteCpuValues(std::ostream& out, const CpuFigures& cpu) {
  // All left figures come before all right ones. Empty values are skipped, so a name held by one
  // side yields one line.
  for (std::size_t side = 0; side < 2; ++side)
    for (std::size_t i = 0; i < cpu.names.size(); ++i)
      if (!cpu.values[side][i].empty())
        out << "cpu." << (side == 0 ? 'l' : 'r') << '.' << cpu.names[i] << ' ' << cpu.values[side][i] << '\n';
}

}  // namespace match_report
