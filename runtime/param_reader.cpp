#include "runtime/param_reader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/printable_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Stores a number into an int or float row when the row accepts it; false
// when it was refused.
bool storeNumber(const option_t& row, double value) {
  if (!std::isfinite(value)) return false;
  if (row.accept != nullptr && !row.accept(value)) return false;
  if (row.vsize == V_INT) {
    if (value < INT_MIN || value > INT_MAX) return false;
    *static_cast<int*>(row.vptr) = static_cast<int>(value);
  } else {
    if (std::fabs(value) > 3.4e38) return false;
    *static_cast<float*>(row.vptr) = static_cast<float>(value);
  }
  return true;
}

// Copies src into a string row, cut to the row's capacity.
void storeString(const option_t& row, const char* src) {
  if (row.vlen <= 0) return;
  char* dst = static_cast<char*>(row.vptr);
  std::size_t n = std::strlen(src);
  if (n > static_cast<std::size_t>(row.vlen - 1)) n = static_cast<std::size_t>(row.vlen - 1);
  std::memmove(dst, src, n);
  dst[n] = '\0';
}

// A decimal integer after optional blanks; false when none begins there or
// it does not fit an int.
bool scanInt(const char* text, double& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (end == text) return false;
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<double>(v);
  return true;
}

// A decimal number after optional blanks; false when none begins there.
bool scanFloat(const char* text, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text) return false;
  if (errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// How much of a refused value and of its file's name the report shows.
constexpr std::size_t kShownValue = 40;
constexpr std::size_t kShownPath = 120;

}  // namespace

option_t MakeOption(const char* name, void* target, InputType type, int capacity,
                    bool (*accept)(double)) {
  option_t row{};
  std::snprintf(row.optname, sizeof row.optname, "%s", name);
  row.vptr = target;
  row.vsize = type;
  row.vlen = capacity;
  row.accept = accept;
  return row;
}

bool ParamReader::AddItem(const option_t& item) {
  if (num_items_ >= kCapacity) return false;
  opt_[num_items_++] = item;
  return true;
}

void ParamReader::AddTable(const option_t* table) {
  if (table == nullptr) return;
  for (const option_t* row = table; row->optname[0] != '\0'; ++row) {
    if (!AddItem(*row)) return;
  }
}

void ParamReader::ResetItem() { num_items_ = 0; }

const option_t* ParamReader::find(const char* name) const {
  if (std::strlen(name) > static_cast<std::size_t>(kMaxNameLength)) return nullptr;
  for (int i = 0; i < num_items_; ++i) {
    if (std::strcmp(opt_[i].optname, name) == 0) return &opt_[i];
  }
  return nullptr;
}

bool ParamReader::readCommandLineValue(const option_t& row, const char* value) {
  switch (row.vsize) {
    case V_INT: {
      // As a plain decimal conversion: no number reads as 0.
      double v = 0;
      if (!scanInt(value, v)) {
        char* end = nullptr;
        std::strtol(value, &end, 10);
        if (end != value) return false;  // a number too large for an int
        v = 0;
      }
      return storeNumber(row, v);
    }
    case V_FLOAT: {
      double v = 0;
      if (!scanFloat(value, v)) {
        char* end = nullptr;
        std::strtod(value, &end);
        if (end != value) return false;  // out of range or not finite
        v = 0;
      }
      return storeNumber(row, v);
    }
    case V_STRING:
      storeString(row, value);
      return true;
    default:
      return true;
  }
}

void ParamReader::noteRefusal(const char* name, const char* value, const char* file) {
  if (refusal_[0] != '\0') return;
  char shown[kShownValue + 1];
  CopyPrintable(shown, sizeof shown, value, kShownValue);
  char where[kShownPath + 8] = "";
  if (file != nullptr) {
    char path[kShownPath + 1];
    CopyPrintable(path, sizeof path, file, kShownPath);
    std::snprintf(where, sizeof where, " in %s", path);
  }
  const char* dash = file == nullptr ? "-" : "";
  if (value == nullptr || value[0] == '\0') {
    std::snprintf(refusal_, sizeof refusal_, "option %s%s%s needs a value", dash, name, where);
  } else {
    std::snprintf(refusal_, sizeof refusal_, "option %s%s%s refuses the value '%s'", dash, name,
                  where, shown);
  }
}

void ParamReader::GetOptions(int argc, const char* const* argv) {
  if (argv == nullptr) return;
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] != nullptr && std::strcmp(argv[i], "-file") == 0) GetOptions(argv[i + 1]);
  }
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg == nullptr || arg[0] == '\0') continue;
    if (std::strcmp(arg, "-file") == 0) {
      ++i;
      continue;
    }
    const option_t* row = find(arg + 1);
    if (row == nullptr) continue;
    const bool has_next = i + 1 < argc && argv[i + 1] != nullptr;
    switch (row->vsize) {
      case V_INT:
      case V_FLOAT:
      case V_STRING: {
        if (!has_next) {
          noteRefusal(row->optname, nullptr, nullptr);
          break;
        }
        const char* value = argv[++i];
        if (!readCommandLineValue(*row, value)) noteRefusal(row->optname, value, nullptr);
        break;
      }
      case V_ONOFF:
        if (has_next && argv[i + 1][0] != '-') {
          *static_cast<bool*>(row->vptr) = std::strcmp(argv[++i], "on") == 0;
        } else {
          *static_cast<bool*>(row->vptr) = true;
        }
        break;
      case V_BOOL:
        *static_cast<bool*>(row->vptr) = true;
        break;
      case V_NONE:
        break;
    }
  }
}

void ParamReader::GetOptions(const char* filename) {
  if (filename == nullptr) return;
  FILE* fp = std::fopen(filename, "r");
  if (fp == nullptr) {
    std::printf("open %s fail ", filename);
    std::fflush(stdout);
    return;
  }
  // Lines are read whole, however long, so the tail of a long line is never
  // taken for an item of its own.
  char* line = nullptr;
  std::size_t cap = 0;
  while (::getline(&line, &cap, fp) != -1) {
    if (line[0] == '#' || line[0] == '\n' || line[0] == '\r') continue;
    for (char* p = line; *p != '\0'; ++p) {
      if (*p == ':') *p = ' ';
    }
    const option_t* row = nullptr;
    const char* value = nullptr;
    if (!parseItem(line, &row, &value)) {
      char word[kShownValue + 1];
      ReadString(&value, word, sizeof word);
      noteRefusal(row->optname, word, filename);
    }
  }
  std::free(line);
  std::fclose(fp);
}

void ParamReader::ParseOptions(const char* text) {
  if (text == nullptr) return;
  for (const char* p = std::strchr(text, '('); p != nullptr; p = std::strchr(p + 1, '(')) {
    ParseItem(p + 1);
  }
}

void ParamReader::ParseItem(const char* item) {
  const option_t* row = nullptr;
  const char* value = nullptr;
  parseItem(item, &row, &value);
}

bool ParamReader::parseItem(const char* item, const option_t** matched, const char** value_at) {
  *matched = nullptr;
  *value_at = nullptr;
  if (item == nullptr) return true;
  const char* p = item;
  while (isBlank(*p)) ++p;
  const char* name_begin = p;
  while (*p != '\0' && !isBlank(*p)) ++p;
  const std::size_t len = static_cast<std::size_t>(p - name_begin);
  if (len == 0 || len > static_cast<std::size_t>(kMaxNameLength)) return true;
  char name[kMaxNameLength + 1];
  std::memcpy(name, name_begin, len);
  name[len] = '\0';

  const option_t* row = find(name);
  if (row == nullptr || row->vsize == V_NONE) return true;
  const char* value = p;
  *matched = row;
  *value_at = value;
  double v = 0;
  switch (row->vsize) {
    case V_INT:
      return scanInt(value, v) && storeNumber(*row, v);
    case V_FLOAT:
      return scanFloat(value, v) && storeNumber(*row, v);
    case V_STRING: {
      char word[1024];
      ReadString(&value, word, sizeof word);
      storeString(*row, word);
      break;
    }
    case V_BOOL:
    case V_ONOFF: {
      char word[8];
      ReadString(&value, word, sizeof word);
      *static_cast<bool*>(row->vptr) = word[0] == '1' || std::strncmp(word, "on", 2) == 0 ||
                                       std::strncmp(word, "yes", 3) == 0;
      break;
    }
    case V_NONE:
      break;
  }
  return true;
}

void ParamReader::ReadString(const char** src, char* value, int capacity) {
  if (src == nullptr || *src == nullptr || value == nullptr || capacity <= 0) return;
  const char* p = *src;
  while (isBlank(*p) || *p == '"') ++p;
  int n = 0;
  while (*p != '\0' && *p != ')' && *p != '"' && !isBlank(*p)) {
    if (n < capacity - 1) value[n++] = *p;
    ++p;
  }
  value[n] = '\0';
  *src = p;
}
