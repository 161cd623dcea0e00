#pragma once

#include <array>
#include <cstddef>

// How an option's value is read.
enum InputType {
  V_INT = 0,
  V_FLOAT = 1,
  V_BOOL = 2,    // a flag: set by its name alone on the command line
  V_STRING = 3,
  V_ONOFF = 4,   // on/off: takes "on" on the command line, 1/on/yes elsewhere
  V_NONE = 5,    // marks the end of a table
};

// One option row: the name (without the leading dash), the variable it fills
// and how the value is read. A table of rows ends with a row whose name is
// empty.
struct option_t {
  char optname[50];
  void* vptr;
  InputType vsize;
  // Capacity of a string target, terminator included; values are cut to it.
  int vlen;
  // For numbers: whether a value may be stored. A refused value leaves the
  // previous one in place. Null accepts every finite value.
  bool (*accept)(double value);
};

// Builds a row; `capacity` matters for strings only.
option_t MakeOption(const char* name, void* target, InputType type, int capacity = 0,
                    bool (*accept)(double) = nullptr);

// An ordered list of option rows looked up by exact name, first match wins,
// that reads the command line, option files and the server's parameter
// message into the rows' variables.
class ParamReader {
 public:
  // Room for the client and the server tables together.
  static constexpr int kCapacity = 256;
  // Names longer than this match nothing.
  static constexpr int kMaxNameLength = 255;
  // Room for the text of FirstRefusal, terminator included.
  static constexpr int kRefusalSize = 256;

  // Appends a row; false when the list is full.
  bool AddItem(const option_t& item);
  // Appends the rows of a table up to its row with an empty name.
  void AddTable(const option_t* table);
  void ResetItem();
  int NumItems() const { return num_items_; }

  // The command line: option files named by "-file" first, then the other
  // arguments in order, so the command line overrides the files.
  void GetOptions(int argc, const char* const* argv);
  // One option file: a name and a value per line, ':' taken as a blank,
  // lines starting with '#' skipped. A file that cannot be opened or read,
  // or is a folder, is named with a warning and skipped.
  void GetOptions(const char* filename);
  // Every parenthesised item of a text such as the server's parameter
  // message.
  void ParseOptions(const char* text);
  // One item: a name followed by its value.
  void ParseItem(const char* item);

  // Reads one word, skipping leading blanks, tabs, line ends and double
  // quotes, up to ')', a double quote, white space or the end; at most
  // capacity - 1 characters are kept. src is left on the stopping character.
  static void ReadString(const char** src, char* value, int capacity);

  // The first option value from the command line or an option file that was
  // not taken (out of the option's range, past the number range, or missing),
  // as one line such as "option -UNum refuses the value '12'"; empty while
  // every value was taken. The server's parameter message never sets it: its
  // refused values are dropped silently.
  const char* FirstRefusal() const { return refusal_; }

  // The command line and option files warn, on the standard error stream, one
  // line each after "options: ", of what they ignore: unknown option names,
  // words other than on or off for a switch (saying whether the word was
  // read as on or off), option files that cannot be read, and the part of a
  // text value that does not fit its option (the value is cut to it, and the
  // warning names the length given). The server's parameter message never
  // warns.
  int Warnings() const { return warnings_; }
  const char* FirstWarning() const { return first_warning_; }

 private:
  const option_t* find(const char* name) const;
  // Each returns false when the value was refused.
  bool readCommandLineValue(const option_t& row, const char* value);
  // ParseItem that also says which row matched (null: none) and where its
  // value begins.
  // whole_numbers: the value must be a number as a whole (command line and
  // option files). name_at, when given, is left on the item's name.
  bool parseItem(const char* item, const option_t** matched, const char** value,
                 bool whole_numbers, const char** name_at);
  void noteRefusal(const char* name, const char* value, const char* file);
  // Warns when a text value of `length` characters did not fit the row.
  void warnIfCut(const option_t& row, const char* value, std::size_t length, const char* file);
  void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::array<option_t, kCapacity> opt_{};
  int num_items_ = 0;
  char refusal_[kRefusalSize] = {};
  int warnings_ = 0;
  char first_warning_[kRefusalSize] = {};
};
