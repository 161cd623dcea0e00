#include "runtime/param_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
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

// The length of the word ReadString would read from src on (leading blanks
// and quotes already skipped), however long.
std::size_t wordLength(const char* src) {
  std::size_t n = 0;
  while (src[n] != '\0' && src[n] != ')' && src[n] != '"' && !isBlank(src[n])) ++n;
  return n;
}

// True when nothing but white space, the end of an item or the end of the
// text follows a number: "5" and "5 # note" are whole, "1e10" read as an
// int, "120x" and "0.1.2" are not.
bool endsValue(const char* end) { return *end == '\0' || *end == ')' || isBlank(*end); }

// A decimal integer after optional blanks; false when none begins there or
// it does not fit an int. With `whole` the number must be the whole word
// (command line and option files); the server's parameter message keeps
// reading a number's prefix.
bool scanInt(const char* text, double& out, bool whole = false) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (end == text || (whole && !endsValue(end))) return false;
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<double>(v);
  return true;
}

// A decimal number after optional blanks; false when none begins there.
// `whole` as for scanInt.
bool scanFloat(const char* text, double& out, bool whole = false) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text || (whole && !endsValue(end))) return false;
  if (errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The words an on/off option knows; any other is warned of. On the command
// line any other word is read as off; in a file (and the server's message)
// a word that begins with "on", "yes" or "1" is read as on, any other as off.
bool knownSwitchWord(const char* word, bool file) {
  if (std::strcmp(word, "on") == 0 || std::strcmp(word, "off") == 0) return true;
  if (!file) return false;
  return std::strcmp(word, "1") == 0 || std::strcmp(word, "0") == 0 ||
         std::strcmp(word, "yes") == 0 || std::strcmp(word, "no") == 0;
}

// How much of a refused value and of its file's name the report shows.
constexpr std::size_t kShownValue = 40;
constexpr std::size_t kShownPath = 120;

// Where a value came from, as a report says it: " in FILE" for an option
// file, nothing for the command line.
struct Origin {
  char text[kShownPath + 8] = "";
  explicit Origin(const char* file) {
    if (file == nullptr) return;
    char path[kShownPath + 1];
    CopyPrintable(path, sizeof path, file, kShownPath);
    std::snprintf(text, sizeof text, " in %s", path);
  }
};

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
  // A value that is not a number as a whole is refused: read as its prefix
  // it would quietly give a wrong port or number ("1e10" port 1, "abc" 0).
  switch (row.vsize) {
    case V_INT: {
      double v = 0;
      return scanInt(value, v, true) && storeNumber(row, v);
    }
    case V_FLOAT: {
      double v = 0;
      return scanFloat(value, v, true) && storeNumber(row, v);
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
  const Origin where(file);
  const char* dash = file == nullptr ? "-" : "";
  if (value == nullptr || value[0] == '\0') {
    std::snprintf(refusal_, sizeof refusal_, "option %s%s%s needs a value", dash, name, where.text);
  } else {
    std::snprintf(refusal_, sizeof refusal_, "option %s%s%s refuses the value '%s'", dash, name,
                  where.text, shown);
  }
}

void ParamReader::warnIfCut(const option_t& row, const char* value, std::size_t length,
                            const char* file) {
  if (row.vsize != V_STRING || row.vlen <= 0 || length < static_cast<std::size_t>(row.vlen)) return;
  char shown[kShownValue + 1];
  CopyPrintable(shown, sizeof shown, value, kShownValue);
  const Origin where(file);
  warn("option %s%s%s keeps the first %d of the %zu characters given ('%s%s')",
       file == nullptr ? "-" : "", row.optname, where.text, row.vlen - 1, length, shown,
       length > kShownValue ? "..." : "");
}

void ParamReader::warn(const char* format, ...) {
  char text[kRefusalSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (++warnings_ == 1) std::snprintf(first_warning_, sizeof first_warning_, "%s", text);
  std::fprintf(stderr, "options: %s\n", text);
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
    const option_t* row = arg[0] == '-' ? find(arg + 1) : nullptr;
    if (row == nullptr) {
      char shown[kShownValue + 1];
      CopyPrintable(shown, sizeof shown, arg, kShownValue);
      if (arg[0] == '-') {
        warn("unknown option %s (ignored)", shown);
      } else {
        warn("'%s' is no option (ignored)", shown);
      }
      continue;
    }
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
        warnIfCut(*row, value, std::strlen(value), nullptr);
        break;
      }
      case V_ONOFF:
        if (has_next && argv[i + 1][0] != '-') {
          const char* word = argv[++i];
          *static_cast<bool*>(row->vptr) = std::strcmp(word, "on") == 0;
          if (!knownSwitchWord(word, false)) {
            char shown[kShownValue + 1];
            CopyPrintable(shown, sizeof shown, word, kShownValue);
            warn("option -%s takes on or off: '%s' is read as off", row->optname, shown);
          }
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
  char path[kShownPath + 1];
  CopyPrintable(path, sizeof path, filename, kShownPath);
  FILE* fp = std::fopen(filename, "r");
  if (fp == nullptr) {
    warn("open %s fail: %s (the option file is skipped)", path, std::strerror(errno));
    return;
  }
  struct stat info {};
  if (fstat(fileno(fp), &info) == 0 && S_ISDIR(info.st_mode)) {
    warn("open %s fail: it is a folder, not an option file (skipped)", path);
    std::fclose(fp);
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
    const char* name = nullptr;
    if (!parseItem(line, &row, &value, true, &name)) {
      char word[kShownValue + 1];
      ReadString(&value, word, sizeof word);
      noteRefusal(row->optname, word, filename);
    } else if (row == nullptr && name != nullptr) {
      char word[kShownValue + 1];
      ReadString(&name, word, sizeof word);
      warn("unknown option %s in %s (ignored)", word, path);
    } else if (row != nullptr && row->vsize == V_STRING) {
      const char* word = value;
      while (isBlank(*word) || *word == '"') ++word;
      warnIfCut(*row, word, wordLength(word), filename);
    } else if (row != nullptr && (row->vsize == V_ONOFF || row->vsize == V_BOOL)) {
      char word[kShownValue + 1];
      ReadString(&value, word, sizeof word);
      if (!knownSwitchWord(word, true)) {
        char shown[kShownValue + 1];
        CopyPrintable(shown, sizeof shown, word, kShownValue);
        warn("option %s in %s takes on or off: '%s' is read as %s", row->optname, path, shown,
             *static_cast<const bool*>(row->vptr) ? "on" : "off");
      }
    }
  }
  if (std::ferror(fp)) warn("reading %s failed: %s (options after the failure are lost)", path,
                            std::strerror(errno));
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
  parseItem(item, &row, &value, false, nullptr);
}

bool ParamReader::parseItem(const char* item, const option_t** matched, const char** value_at,
                            bool whole_numbers, const char** name_at) {
  *matched = nullptr;
  *value_at = nullptr;
  if (name_at != nullptr) *name_at = nullptr;
  if (item == nullptr) return true;
  const char* p = item;
  while (isBlank(*p)) ++p;
  const char* name_begin = p;
  if (name_at != nullptr && *p != '\0') *name_at = name_begin;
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
      return scanInt(value, v, whole_numbers) && storeNumber(*row, v);
    case V_FLOAT:
      return scanFloat(value, v, whole_numbers) && storeNumber(*row, v);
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
