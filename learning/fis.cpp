/*
 * Reads a fuzzy inference system from a line-based text description and evaluates it.
 * RestoreFISFromText checks that the first line is a label, resets the settings and calls
 * readDescription. That reads the system section, then one section per input and per output
 * variable, then NumRules rule lines, and everything is cleared if any part is refused. FISRun
 * passes inputs through Fuzzify (each membership function stores its output), ApplyRule (each rule
 * stores its firing strength) and centroid defuzzification, which integrates WeightFunc and
 * MomentFunc for the output chosen by outputidx. Rule indices are 1-based, a negative index
 * negates the membership, and 0 leaves the variable out.
 */
#include "learning/fis.h"

#include "learning/decimal_number.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// '\n' is not blank; only LineReader treats it, as the line break.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Matches only the start of the key, so a key with extra characters after the word still matches.
bool startsWith(std::string_view s, std::string_view word) { return s.substr(0, word.size()) == word; }

// Any bracketed line is a label; its text is never examined.
bool isLabel(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Hands out the lines of a description that carry something: a '%' starts
// a comment, and lines left empty are skipped. Never reads outside the text.
class LineReader {
 public:
  LineReader(const char* text, std::size_t len) : p_(text), end_(text + len) {}

  // False at the end of the text, or when a line is longer than the format
  // allows (the rest of the text is then not read).
  bool Next(std::string_view& line) {
    while (p_ < end_) {
      const char* start = p_;
      const void* found = std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_));
      const char* stop = found != nullptr ? static_cast<const char*>(found) : end_;
      p_ = found != nullptr ? stop + 1 : end_;
      std::string_view s(start, static_cast<std::size_t>(stop - start));
      // A trailing '\r' is dropped so that CRLF text reads the same as LF text.
      if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
      // The length is checked before comments are stripped, so an overlong comment line also ends
      // reading.
      if (s.size() > FIS::kMaxLine) {
        // Jumping to the end makes every later call return false as well.
        p_ = end_;
        return false;
      }
      const std::size_t comment = s.find('%');
      // Everything from '%' onward is dropped, even inside quotes, so a name cannot contain '%'.
      if (comment != std::string_view::npos) s = s.substr(0, comment);
      s = trim(s);
      if (s.empty()) continue;
      line = s;
      return true;
    }
    return false;
  }

 private:
  const char* p_;
  const char* end_;
};

// Splits "key=value" at the first '='; a line without one is all key.
void splitKey(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t eq = line.find('=');
  key = trim(line.substr(0, eq));
  // For example, "Name = 'x'" gives key "Name" and value "'x'"; "[1 2]" with no '=' gives that
  // text as key and an empty value.
  value = eq == std::string_view::npos ? std::string_view() : trim(line.substr(eq + 1));
}

// The text between the quotes of a value 'text'; false when it is not quoted.
bool quoted(std::string_view value, std::string_view& text) {
  if (value.size() < 2 || value.front() != '\'') return false;
  // The first quote after the opening one closes the text; anything after it is ignored.
  const std::size_t close = value.find('\'', 1);
  if (close == std::string_view::npos) return false;
  text = value.substr(1, close - 1);
  return true;
}

// A name value: the quoted text, or the value as it stands when unquoted.
std::string_view textOf(std::string_view value) {
  std::string_view text;
  return quoted(value, text) ? text : value;
}

bool quotedIs(std::string_view value, std::string_view word) {
  std::string_view text;
  return quoted(value, text) && text == word;
}

// Sets method to first for the value 'firstWord', to second for
// 'secondWord'; any other value leaves it as it is.
template <class Method>
void chooseMethod(std::string_view value, const char* firstWord, Method first, const char* secondWord, Method second,
                  Method& method) {
  if (quotedIs(value, firstWord)) method = first;
  if (quotedIs(value, secondWord)) method = second;
}

// The next line of a section: false at the end of the text; label tells
// whether it is a section label, otherwise key and value are set.
bool nextEntry(LineReader& reader, Bool& label, std::string_view& key, std::string_view& value) {
  std::string_view line;
  if (!reader.Next(line)) return false;
  // A label leaves key and value holding the previous entry's text.
  label = isLabel(line) ? True : False;
  if (!label) splitKey(line, key, value);
  return true;
}

// A cursor over one line.
struct Scan {
  const char* p;
  const char* end;

  explicit Scan(std::string_view s) : p(s.data()), end(s.data() + s.size()) {}
  void skipBlanks() {
    while (p < end && isBlank(*p)) ++p;
  }
  bool expect(char c) {
    skipBlanks();
    if (p >= end || *p != c) return false;
    ++p;
    return true;
  }
  bool integer(int& v) {
    skipBlanks();
    return ReadDecimalInteger(p, end, v);
  }
  // A value that is finite as a double can still overflow float (for example, 1e300); the isfinite
  // check refuses it.
  bool number(float& v) {
    skipBlanks();
    double d = 0.0;
    if (!ReadDecimalNumber(p, end, d)) return false;
    v = static_cast<float>(d);
    return std::isfinite(v);
  }
  bool quotedText(std::string_view& text) {
    skipBlanks();
    if (p >= end || *p != '\'') return false;
    // The closing quote is searched for only within this line.
    const void* close = std::memchr(p + 1, '\'', static_cast<std::size_t>(end - p - 1));
    if (close == nullptr) return false;
    text = std::string_view(p + 1, static_cast<std::size_t>(static_cast<const char*>(close) - p - 1));
    p = static_cast<const char*>(close) + 1;
    return true;
  }
  bool atEnd() {
    skipBlanks();
    return p >= end;
  }
};

// A whole value that is a count: an integer of at least 0.
bool countValue(std::string_view value, int& n) {
  Scan s(value);
  return s.integer(n) && s.atEnd() && n >= 0;
}

struct MfWord {
  const char* word;
  MEMFUNC type;
  bool outputOnly;
};

// outputOnly marks the types accepted only in output sections.
const MfWord kMfWords[] = {
    {"trimf", TRIMF, false},   {"trapmf", TRAPMF, false},    {"gaussmf", GAUSSMF, false},
    {"gauss2mf", GAUSS2MF, false}, {"gbellmf", GBELLMF, false}, {"sigmf", SIGMF, false},
    {"dsigmf", DSIGMF, false}, {"psigmf", PSIGMF, false},    {"zmf", ZMF, false},
    {"pimf", PIMF, false},     {"smf", SMF, false},          {"constant", CONSTANT, true},
    {"linear", LINEAR, true},
};

// A function line's value: 'name':'type',[p1 p2 ...].
bool parseFunction(std::string_view value, bool isOutput, MemFunc& mf) {
  Scan s(value);
  std::string_view name, type;
  if (!s.quotedText(name) || !s.expect(':') || !s.quotedText(type) || !s.expect(',') || !s.expect('[')) {
    return false;
  }
  float params[MemFunc::kMaxParams];
  int count = 0;
  // Reads numbers until ']', up to kMaxParams of them; "[1,2]" is refused because ',' follows the
  // first number.
  while (!s.expect(']')) {
    if (count == MemFunc::kMaxParams || !s.number(params[count])) return false;
    ++count;
    // Parameters are separated by blanks.
    if (s.p < s.end && !isBlank(*s.p) && *s.p != ']') return false;
  }
  if (!s.atEnd()) return false;
  const MfWord* found = nullptr;
  for (const MfWord& w : kMfWords) {
    if (type == w.word) found = &w;
  }
  if (found == nullptr || (found->outputOnly && !isOutput)) return false;
  // The count must equal the type's own (trimf takes exactly 3). mf is written only after every
  // check passes, so a refused line leaves it unchanged.
  if (count != MemFunc::ParamCount(found->type)) return false;
  mf.name.assign(name);
  mf.SetMFType(found->type);
  std::copy(params, params + count, mf.params);
  return true;
}

// One index per variable, each naming a function the variable has.
bool parseIndices(Scan& s, const std::vector<FuzzyVariable>& vars, std::vector<int>& out) {
  // out must already hold one slot per variable; SetRuleParams sizes it before this is called.
  for (std::size_t i = 0; i < vars.size(); ++i) {
    int idx = 0;
    if (!s.integer(idx)) return false;
    // An index may be negative but its magnitude must not exceed the function count; with 3
    // functions, -3..3 are accepted. Widening before std::abs keeps INT_MIN from overflowing.
    if (std::abs(static_cast<long long>(idx)) > static_cast<long long>(vars[i].mfs.size())) return false;
    out[i] = idx;
  }
  return true;
}

// 0 outside (a, d), 1 on [b, c], straight edges between; a triangle is
// the trapezoid with b = c.
float trapezoid(float a, float b, float c, float d, float x) {
  // x equal to a or d gives 0. For example, trimf 0 5 10 at x = 2.5 gives (2.5 - 0) / (5 - 0) =
  // 0.5.
  if (x <= a || x >= d) return 0.0f;
  if (x >= b && x <= c) return 1.0f;
  if (x < b) return (x - a) / (b - a);
  return (d - x) / (d - c);
}

float sigmoid(float a, float c, float x) { return 1.0f / (1.0f + std::exp(-a * (x - c))); }
float gaussian(float s, float c, float x) {
  const float t = (x - c) / s;
  return std::exp(-t * t / 2.0f);
}
float zShape(float a, float b, float x) {
  // With a >= b, the curve degenerates to a step at the midpoint.
  if (a >= b) return x <= (a + b) / 2.0f ? 1.0f : 0.0f;
  if (x <= a) return 1.0f;
  if (x >= b) return 0.0f;
  // Two quadratic halves meet at 0.5 at the midpoint: with a = 0, b = 4 and x = 1, t = 0.25 and
  // the value is 1 - 2 * 0.0625 = 0.875.
  if (x < (a + b) / 2.0f) {
    const float t = (x - a) / (b - a);
    return 1.0f - 2.0f * t * t;
  }
  const float t = (b - x) / (b - a);
  return 2.0f * t * t;
}
float sShape(float a, float b, float x) {
  if (a >= b) return x >= (a + b) / 2.0f ? 1.0f : 0.0f;
  if (x <= a) return 0.0f;
  if (x >= b) return 1.0f;
  if (x < (a + b) / 2.0f) {
    const float t = (x - a) / (b - a);
    return 2.0f * t * t;
  }
  const float t = (b - x) / (b - a);
  return 1.0f - 2.0f * t * t;
}

// Avoids negating INT_MIN. A magnitude that large exceeds any function count, so the lookup then
// returns 0.
int absIndex(int idx) { return idx == INT_MIN ? INT_MAX : (idx < 0 ? -idx : idx); }

}  // namespace

// Unknown types give 0, and GetMembership then yields 0 for them.
int MemFunc::ParamCount(MEMFUNC type) {
  switch (type) {
    case TRIMF:
    case GBELLMF:
      return 3;
    case TRAPMF:
    case GAUSS2MF:
    case DSIGMF:
    case PSIGMF:
    case PIMF:
      return 4;
    case GAUSSMF:
    case SIGMF:
    case ZMF:
    case SMF:
    case LINEAR:
      return 2;
    case CONSTANT:
      return 1;
    default:
      return 0;
  }
}

void MemFunc::SetMFType(MEMFUNC type) {
  mftype = type;
  numparams = ParamCount(type);
}

float MemFunc::GetMembership(float x) {
  // input and output are stored so that Fuzzify's results can be read back through
  // FuzzyVariable::GetOutput.
  input = x;
  output = 0.0f;
  // numparams must match the type's count, otherwise output stays 0; SetMFType keeps the two in
  // step.
  if (numparams != ParamCount(mftype)) return output;
  const float* p = params;
  switch (mftype) {
    case TRIMF:
      output = trapezoid(p[0], p[1], p[1], p[2], x);
      break;
    case TRAPMF:
      output = trapezoid(p[0], p[1], p[2], p[3], x);
      break;
    case GAUSSMF:
      output = gaussian(p[0], p[1], x);
      break;
    case GAUSS2MF:
      // The left Gaussian applies below p[1], the right one above p[3], and the value is 1 on
      // [p[1], p[3]].
      if (x < p[1]) {
        output = gaussian(p[0], p[1], x);
      } else if (x > p[3]) {
        output = gaussian(p[2], p[3], x);
      } else {
        output = 1.0f;
      }
      break;
    case GBELLMF:
      // p[0] scales the distance from the center p[2], and p[1] sets the power; at |x - p[2]| =
      // |p[0]| the value is 0.5.
      output = 1.0f / (1.0f + std::pow(std::fabs((x - p[2]) / p[0]), 2.0f * p[1]));
      break;
    case SIGMF:
      output = sigmoid(p[0], p[1], x);
      break;
    case DSIGMF:
      output = std::fabs(sigmoid(p[0], p[1], x) - sigmoid(p[2], p[3], x));
      break;
    case PSIGMF:
      output = sigmoid(p[0], p[1], x) * sigmoid(p[2], p[3], x);
      break;
    case ZMF:
      output = zShape(p[0], p[1], x);
      break;
    case SMF:
      output = sShape(p[0], p[1], x);
      break;
    case PIMF:
      output = sShape(p[0], p[1], x) * zShape(p[2], p[3], x);
      break;
    case CONSTANT:
      output = p[0];
      break;
    case LINEAR:
      output = p[0] + p[1] * x;
      break;
    default:
      output = 0.0f;
      break;
  }
  return output;
}

float FuzzyVariable::GetOutput(int k) const {
  // k is 1-based, as in rule indices; the value is whatever that function's last GetMembership
  // stored.
  if (k < 1 || static_cast<std::size_t>(k) > mfs.size()) return 0.0f;
  return mfs[static_cast<std::size_t>(k) - 1].output;
}

float FuzzyVariable::GetMembership(int k, float x) {
  if (k < 1 || static_cast<std::size_t>(k) > mfs.size()) return 0.0f;
  return mfs[static_cast<std::size_t>(k) - 1].GetMembership(x);
}

void Rule::SetRuleParams(int inputs, int outputs) {
  inputmfidx.clear();
  outputmfidx.clear();
  numinputs = inputs;
  numoutputs = outputs;
  // Counts below 1 leave both index lists empty, although the counts are still stored.
  if (inputs < 1 || outputs < 1) return;
  inputmfidx.assign(static_cast<std::size_t>(inputs), 0);
  outputmfidx.assign(static_cast<std::size_t>(outputs), 0);
}

void FIS::ReleaseResource() {
  fuzzyinputs.clear();
  fuzzyoutputs.clear();
  rules.clear();
}

bool FIS::RestoreFIS(const char* filename) {
  if (filename == nullptr) return false;
  std::FILE* f = std::fopen(filename, "rb");
  if (f == nullptr) return false;
  std::string text;
  char chunk[4096];
  bool failed = false;
  while (true) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, f);
    text.append(chunk, got);
    // Reading stops as soon as the text passes kMaxDescriptionBytes, and the file is then refused.
    if (text.size() > kMaxDescriptionBytes) failed = true;
    // A short read means end of file or an error; ferror tells the two apart below.
    if (got < sizeof chunk || failed) break;
  }
  failed = failed || std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  return RestoreFISFromText(text.data(), text.size());
}

bool FIS::RestoreFISFromText(const char* text, std::size_t len) {
  if (text == nullptr) return false;
  LineReader first(text, len);
  std::string_view line;
  // The label check comes before any state is touched, so a text that does not start with a label
  // leaves the system as it was.
  if (!first.Next(line) || !isLabel(line)) return false;
  name.clear();
  // -1 marks counts not yet read; the system section must set all three to at least 1.
  numinputs = numoutputs = numrules = -1;
  andtype = MINAND;
  ortype = MAXOR;
  imptype = MINAND;
  aggtype = MAXOR;
  defzytype = CENTROID;
  systype = MAMDANI;
  ReleaseResource();
  // On refusal, the variables and rules are dropped and the counts become 0, but any name and
  // methods read so far remain.
  if (readDescription(text, len)) return true;
  ReleaseResource();
  numinputs = numoutputs = numrules = 0;
  return false;
}

bool FIS::readDescription(const char* text, std::size_t len) {
  LineReader reader(text, len);
  std::string_view line, key, value;
  // RestoreFISFromText has already checked this first line.
  reader.Next(line);  // the system label
  Islabel = True;
  // Every line counts here, including blank and comment lines.
  const long long lines = 1 + std::count(text, text + len, '\n');

  // The system section, up to the label of the first input.
  while (true) {
    if (!nextEntry(reader, Islabel, key, value)) return false;
    // The first label ends the system section and is taken as the first input's header without
    // reading its text.
    if (Islabel) break;
    if (startsWith(key, "Name")) {
      name.assign(textOf(value));
    } else if (startsWith(key, "Type")) {
      // Any value other than 'sugeno' means Mamdani.
      systype = quotedIs(value, "sugeno") ? SUGENO : MAMDANI;
    } else if (startsWith(key, "NumInputs")) {
      if (!countValue(value, numinputs)) return false;
    } else if (startsWith(key, "NumOutputs")) {
      if (!countValue(value, numoutputs)) return false;
    } else if (startsWith(key, "NumRules")) {
      if (!countValue(value, numrules)) return false;
    } else if (startsWith(key, "AndMethod")) {
      chooseMethod(value, "min", MINAND, "prod", PRODAND, andtype);
    } else if (startsWith(key, "OrMethod")) {
      chooseMethod(value, "max", MAXOR, "probor", PROBOR, ortype);
    } else if (startsWith(key, "ImpMethod")) {
      chooseMethod(value, "min", MINAND, "prod", PRODAND, imptype);
    } else if (startsWith(key, "AggMethod")) {
      chooseMethod(value, "max", MAXOR, "probor", PROBOR, aggtype);
    } else if (startsWith(key, "DefuzzMethod")) {
      chooseMethod(value, "centroid", CENTROID, "wtsum", WEIGHTSUM, defzytype);
    }
  }
  if (numinputs < 1 || numoutputs < 1 || numrules < 1) return false;
  // Every variable takes a section and every rule a line of its own, with a
  // few characters per index, so the text bounds what is built from it.
  const long long variables = static_cast<long long>(numinputs) + numoutputs;
  // A 50-line text accepts at most 50 variables and 50 rules; 4 variables with 100 rules need at
  // least 400 bytes.
  if (variables > lines || numrules > lines || numrules * variables > static_cast<long long>(len)) return false;
  fuzzyinputs.resize(static_cast<std::size_t>(numinputs));
  fuzzyoutputs.resize(static_cast<std::size_t>(numoutputs));

  // One section per variable, inputs first; each ends at the next label.
  for (long long v = 0; v < variables; ++v) {
    // Sections are taken in order: the first numinputs fill fuzzyinputs and the rest fill
    // fuzzyoutputs.
    const bool isOutput = v >= numinputs;
    FuzzyVariable& var = isOutput ? fuzzyoutputs[static_cast<std::size_t>(v - numinputs)]
                                  : fuzzyinputs[static_cast<std::size_t>(v)];
    bool counted = false;
    std::size_t filled = 0;
    while (true) {
      if (!nextEntry(reader, Islabel, key, value)) return false;
      if (Islabel) break;
      if (startsWith(key, "Name")) {
        var.name.assign(textOf(value));
      } else if (startsWith(key, "Range")) {
        Scan s(value);
        float lo = 0.0f, hi = 0.0f;
        if (!s.expect('[') || !s.number(lo) || !s.number(hi) || !s.expect(']') || !s.atEnd() || lo > hi) {
          return false;
        }
        var.input_inf = lo;
        var.input_sup = hi;
      } else if (startsWith(key, "NumMFs")) {
        // A second count would drop the functions already read.
        int n = 0;
        // n may not exceed the line count, which bounds the allocation below.
        if (counted || !countValue(value, n) || n < 1 || n > lines) return false;
        var.mfs.assign(static_cast<std::size_t>(n), MemFunc());
        var.nummfs = n;
        counted = true;
      } else {
        // Any other key is treated as a function line, whatever its text; these lines must come
        // after NumMFs and fill the functions in order.
        if (!counted || filled >= var.mfs.size()) return false;
        if (!parseFunction(value, isOutput, var.mfs[filled])) return false;
        ++filled;
      }
    }
    // Each section must declare its count and supply exactly that many functions.
    if (!counted || filled != var.mfs.size()) return false;
  }

  // The rule section: NumRules lines, no label among them.
  rules.resize(static_cast<std::size_t>(numrules));
  for (Rule& rule : rules) {
    // Rule lines follow the label after the last variable section. Fewer than NumRules lines, or a
    // label among them, refuses the text; lines after the last rule are not read.
    if (!reader.Next(line)) return false;
    Islabel = isLabel(line) ? True : False;
    if (Islabel) return false;
    rule.SetRuleParams(numinputs, numoutputs);
    Scan s(line);
    int connection = 0;
    // A rule reads input indices, ',' then output indices, the weight in parentheses, ':' and the
    // connection, for example "1 -2, 3 (1) : 1".
    if (!parseIndices(s, fuzzyinputs, rule.inputmfidx) || !s.expect(',') ||
        !parseIndices(s, fuzzyoutputs, rule.outputmfidx) || !s.expect('(') || !s.number(rule.weight) ||
        !s.expect(')') || !s.expect(':') || !s.integer(connection) || !s.atEnd()) {
      return false;
    }
    if (connection != 1 && connection != 2) return false;
    // 1 combines the inputs with AND, 2 with OR.
    rule.rc_type = connection == 1 ? ANDRULE : ORRULE;
  }
  return true;
}

void FIS::SetInput(int k, float x) {
  if (k < 1 || static_cast<std::size_t>(k) > fuzzyinputs.size()) return;
  fuzzyinputs[static_cast<std::size_t>(k) - 1].input = x;
}

void FIS::SetInput(const float* inputs) {
  // Reads one value per input variable, so inputs must hold numinputs values.
  for (std::size_t k = 0; k < fuzzyinputs.size(); ++k) fuzzyinputs[k].input = inputs[k];
}

void FIS::Fuzzify() {
  for (FuzzyVariable& var : fuzzyinputs) {
    for (MemFunc& mf : var.mfs) mf.GetMembership(var.input);
  }
}

float FIS::ApplyRule(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= rules.size()) return 0.0f;
  Rule& rule = rules[static_cast<std::size_t>(k)];
  const bool isAnd = rule.rc_type == ANDRULE;
  // Starts at 1 for AND and 0 for OR, so each first membership passes through unchanged; a rule
  // whose indices are all 0 keeps this start value.
  float strength = isAnd ? 1.0f : 0.0f;
  const std::size_t n = std::min(rule.inputmfidx.size(), fuzzyinputs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int idx = rule.inputmfidx[i];
    if (idx == 0) continue;
    float m = fuzzyinputs[i].GetOutput(absIndex(idx));
    // A negative index uses the complement: -2 with membership 0.3 gives 0.7.
    if (idx < 0) m = 1.0f - m;
    strength = isAnd ? AND(strength, m) : OR(strength, m);
  }
  rule.firestrength = strength;
  return strength;
}

// Gives the aggregated curve at x for output outputidx. Each rule's output function is limited by
// its firestrength through imptype (min clips, prod scales), and the results are combined over all
// rules with aggtype. ApplyRule must have set the strengths first.
float FIS::WeightFunc(float x) {
  if (outputidx < 0 || static_cast<std::size_t>(outputidx) >= fuzzyoutputs.size()) return 0.0f;
  FuzzyVariable& out = fuzzyoutputs[static_cast<std::size_t>(outputidx)];
  float w = 0.0f;
  for (const Rule& rule : rules) {
    if (static_cast<std::size_t>(outputidx) >= rule.outputmfidx.size()) continue;
    const int idx = rule.outputmfidx[static_cast<std::size_t>(outputidx)];
    if (idx == 0) continue;
    // Recomputes the membership at x, overwriting that function's stored input and output.
    float m = out.GetMembership(absIndex(idx), x);
    if (idx < 0) m = 1.0f - m;
    w = OR(w, AND(rule.firestrength, m, imptype), aggtype);
  }
  return w;
}

float FIS::MomentFunc(float x) { return x * WeightFunc(x); }

float FIS::CentroidDefzy(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= fuzzyoutputs.size()) return 0.0f;
  // outputidx is shared state that WeightFunc and MomentFunc read during integration, so it is set
  // before Simpson runs.
  outputidx = k;
  // Integrates over the fixed interval [0, 1] with 10 Simpson panels; a zero area returns 0 rather
  // than dividing.
  const float area = Simpson(10, 0.0f, 1.0f, &FIS::WeightFunc);
  if (area == 0.0f) return 0.0f;
  return Simpson(10, 0.0f, 1.0f, &FIS::MomentFunc) / area;
}

float FIS::Imp_Defuzzy(int k) {
  // Only centroid defuzzification is computed; any other method yields 0.
  if (defzytype != CENTROID) return 0.0f;
  return CentroidDefzy(k);
}

// Every rule strength must be set before any output is defuzzified, hence the two separate loops;
// output receives numoutputs values.
int FIS::FISRun(const float* input, float* output) {
  if (fuzzyinputs.empty() || fuzzyoutputs.empty()) return 0;
  SetInput(input);
  Fuzzify();
  for (std::size_t r = 0; r < rules.size(); ++r) ApplyRule(static_cast<int>(r));
  for (std::size_t k = 0; k < fuzzyoutputs.size(); ++k) output[k] = Imp_Defuzzy(static_cast<int>(k));
  return static_cast<int>(fuzzyoutputs.size());
}

float FIS::AND(float x, float y, AndMethod method) { return method == PRODAND ? x * y : std::min(x, y); }

// probor of 0.5 and 0.4 gives 0.5 + 0.4 - 0.2 = 0.7, against 0.5 for max.
float FIS::OR(float x, float y, ORMethod method) { return method == PROBOR ? x + y - x * y : std::max(x, y); }

// Composite Simpson rule: each of the n panels weights its ends and midpoint 1, 4, 1 times h/6, so
// shared interior ends count twice. n = 1 on [0, 1] gives (f(0) + 4 f(0.5) + f(1)) / 6; n below 1
// gives 0.
float FIS::Simpson(int n, float a, float b, Integrand f) {
  if (n < 1) return 0.0f;
  const float h = (b - a) / static_cast<float>(n);
  float sum = (this->*f)(a) + (this->*f)(b);
  for (int i = 0; i < n; ++i) sum += 4.0f * (this->*f)(a + (static_cast<float>(i) + 0.5f) * h);
  for (int i = 1; i < n; ++i) sum += 2.0f * (this->*f)(a + static_cast<float>(i) * h);
  return h / 6.0f * sum;
}

// Two-point Gauss-Legendre rule per panel: the points lie at the panel midpoint plus or minus
// h/(2√3), each weighted h/2.
float FIS::Gauss(int n, float a, float b, Integrand f) {
  if (n < 1) return 0.0f;
  const float h = (b - a) / static_cast<float>(n);
  const float d = h / (2.0f * std::sqrt(3.0f));
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float m = a + (static_cast<float>(i) + 0.5f) * h;
    sum += (this->*f)(m - d) + (this->*f)(m + d);
  }
  return h / 2.0f * sum;
}

// Level 0 is the trapezoid over [a, b]; each later level halves h, adds the 2^(level-1) new
// midpoints, and extrapolates current[1..level]. n is clamped to 1..20 so the fixed arrays
// suffice, and the result is the most extrapolated value of the last level.
float FIS::Romberg(int n, float a, float b, Integrand f) {
  constexpr int kMaxLevels = 20;
  n = std::clamp(n, 1, kMaxLevels);
  float previous[kMaxLevels];
  float current[kMaxLevels];
  float h = b - a;
  previous[0] = h / 2.0f * ((this->*f)(a) + (this->*f)(b));
  for (int level = 1; level < n; ++level) {
    h /= 2.0f;
    float sum = 0.0f;
    const long points = 1L << (level - 1);
    for (long k = 1; k <= points; ++k) sum += (this->*f)(a + static_cast<float>(2 * k - 1) * h);
    current[0] = previous[0] / 2.0f + h * sum;
    float factor = 1.0f;
    for (int j = 1; j <= level; ++j) {
      factor *= 4.0f;
      // factor is 4^j, so j = 1 divides the difference by 3 and j = 2 by 15.
      current[j] = current[j - 1] + (current[j - 1] - previous[j - 1]) / (factor - 1.0f);
    }
    std::copy(current, current + level + 1, previous);
  }
  return previous[n - 1];
}
