#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Membership function kinds of the fuzzy inference system.
enum MEMFUNC {
  ATRIMF = 0,
  TRIMF = 1,
  TRAPMF = 2,
  GAUSSMF = 3,
  GAUSS2MF = 4,
  GBELLMF = 5,
  SIGMF = 6,
  DSIGMF = 7,
  PSIGMF = 8,
  ZMF = 9,
  PIMF = 10,
  SMF = 11,
  LINEAR = 12,
  CONSTANT = 13
};
enum AndMethod { MINAND = 0, PRODAND = 1 };
enum ORMethod { MAXOR = 0, PROBOR = 1 };
enum DEFZYMethod { CENTROID = 0, WEIGHTSUM = 1, WEIGHTAVERAGE = 2 };
enum SYSTYPE { SUGENO = 0, MAMDANI = 1, RL = 2 };
enum RULECONNECTTYPE { ANDRULE = 0, ORRULE = 1 };
enum Bool { False = 0, True = 1 };

// One membership function: its kind, up to five parameters in description
// order, and the last input and membership it computed.
class MemFunc {
 public:
  static constexpr int kMaxParams = 5;

  // Number of parameters the kind takes (0 for ATRIMF).
  static int ParamCount(MEMFUNC type);
  // Sets the kind and its parameter count.
  void SetMFType(MEMFUNC type);
  // Membership of x; 0 unless the function holds exactly its kind's number
  // of parameters. Stores x and the result.
  float GetMembership(float x);

  MEMFUNC mftype = TRIMF;
  std::string name;
  int numparams = 0;
  float params[kMaxParams] = {0, 0, 0, 0, 0};
  float input = 0.0f;
  float output = 0.0f;
};

// An input or output variable: its range and membership functions.
class FuzzyVariable {
 public:
  // Membership of the k-th function (1..nummfs) last computed / at x; 0 for
  // any other k.
  float GetOutput(int k) const;
  float GetMembership(int k, float x);

  float input = 0.0f;
  float output = 0.0f;
  int nummfs = 0;
  float input_inf = 0.0f;
  float input_sup = 1.0f;
  std::vector<MemFunc> mfs;
  std::string name;
};

// One rule: a membership index per input and per output (k > 0 the k-th
// function, -k its complement, 0 leaves the variable out), how the inputs
// combine, and the fire strength of the last evaluation.
class Rule {
 public:
  // Makes zeroed index arrays; none when either count is below 1.
  void SetRuleParams(int inputs, int outputs);

  RULECONNECTTYPE rc_type = ANDRULE;
  float weight = 1.0f;
  int numinputs = 0;
  int numoutputs = 0;
  std::vector<int> inputmfidx;
  std::vector<int> outputmfidx;
  float firestrength = 0.0f;
};

// A fuzzy inference system restored from its text description: a system
// section, one section per input and per output variable, and a rule
// section. Evaluation fuzzifies the inputs, fires every rule and
// defuzzifies each output by its centroid over [0, 1].
class FIS {
 public:
  // Lines of a description hold at most this many characters.
  static constexpr std::size_t kMaxLine = 1023;
  // A description file larger than this is refused.
  static constexpr std::size_t kMaxDescriptionBytes = 1 << 20;

  typedef float (FIS::*Integrand)(float);

  FIS() = default;

  // Reads a description; true when the whole of it was read. When the file
  // cannot be read or does not begin with a section label the system is left
  // as it was; any later refusal leaves it empty (no variables, no rules,
  // counts 0). Reads nothing outside the given text.
  bool RestoreFIS(const char* filename);
  bool RestoreFISFromText(const char* text, std::size_t len);

  // Evaluates the inputs into output[0..numoutputs-1]; returns the number of
  // outputs written (0 for an empty system).
  int FISRun(const float* input, float* output);

  // Sets input k (1..numinputs; others are ignored), not clamped to its range.
  void SetInput(int k, float x);
  void SetInput(const float* inputs);
  void Fuzzify();
  // Fire strength of rule k (0..numrules-1), also stored in the rule.
  float ApplyRule(int k);
  // Output k (0..numoutputs-1): its centroid, or 0 unless the system
  // defuzzifies by centroid.
  float Imp_Defuzzy(int k);
  float CentroidDefzy(int k);
  // Aggregated implication of every rule using output outputidx, at x.
  float WeightFunc(float x);
  // x times WeightFunc(x), the numerator of the centroid.
  float MomentFunc(float x);

  float AND(float x, float y) const { return AND(x, y, andtype); }
  float OR(float x, float y) const { return OR(x, y, ortype); }
  static float AND(float x, float y, AndMethod method);
  static float OR(float x, float y, ORMethod method);

  // Composite Simpson, two-point Gauss-Legendre and Romberg integration of
  // f over [a, b] with n intervals (Romberg: n levels, at most 20).
  float Simpson(int n, float a, float b, Integrand f);
  float Gauss(int n, float a, float b, Integrand f);
  float Romberg(int n, float a, float b, Integrand f);

  // Frees every variable and rule.
  void ReleaseResource();

  AndMethod andtype = MINAND;
  ORMethod ortype = MAXOR;
  AndMethod imptype = MINAND;
  ORMethod aggtype = MAXOR;
  DEFZYMethod defzytype = CENTROID;
  SYSTYPE systype = SUGENO;
  std::string name;
  int numinputs = 0;
  int numoutputs = 0;
  int numrules = 0;
  std::vector<FuzzyVariable> fuzzyinputs;
  std::vector<FuzzyVariable> fuzzyoutputs;
  std::vector<Rule> rules;
  // Whether the last line read was a section label.
  Bool Islabel = False;
  // The output being defuzzified.
  int outputidx = 0;

 private:
  bool readDescription(const char* text, std::size_t len);
};
