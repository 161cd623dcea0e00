/*
 * Decimal readers that scan the characters themselves to find where a number ends and to sort
 * out-of-range results, leaving the conversion of the scanned text to std::from_chars. Both work
 * on a local cursor and move the caller's pointer only on success.
 */
#include "learning/decimal_number.h"

#include <charconv>
#include <climits>
#include <system_error>

namespace {

// Exponent digits stop adding once the value reaches this cap, so a long exponent cannot overflow;
// later digits are still consumed.
constexpr long long kExponentCap = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Passes an optional sign; true when it was '-'.
bool readSign(const char*& q, const char* end) {
  if (q >= end || (*q != '-' && *q != '+')) return false;
  return *q++ == '-';
}

}  // namespace

bool ReadDecimalNumber(const char*& p, const char* end, double& value) {
  const char* q = p;
  const bool negative = readSign(q, end);
  const char* mantissa = q;
  // The decimal magnitude, to tell an overflow from an underflow when the
  // conversion reports a value out of range.
  long long intDigits = 0;
  long long leadingZeros = 0;
  bool seenNonZero = false;
  int digits = 0;
  while (q < end && isDigit(*q)) {
    // Integer digits count from the first non-zero digit, so "007" has intDigits 1; zeros after
    // the point and before any non-zero digit go to leadingZeros, so ".001" has 2.
    if (*q != '0' || seenNonZero) {
      seenNonZero = true;
      ++intDigits;
    }
    ++digits;
    ++q;
  }
  if (q < end && *q == '.') {
    ++q;
    while (q < end && isDigit(*q)) {
      if (!seenNonZero) {
        if (*q == '0') {
          ++leadingZeros;
        } else {
          seenNonZero = true;
        }
      }
      ++digits;
      ++q;
    }
  }
  // A lone sign or point has no digits, so the input is refused and p is left unmoved.
  if (digits == 0) return false;
  long long exponent = 0;
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    const bool negativeExp = readSign(e, end);
    // Without digits the 'e' is not part of the number.
    if (e < end && isDigit(*e)) {
      while (e < end && isDigit(*e)) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (*e - '0');
        ++e;
      }
      if (negativeExp) exponent = -exponent;
      q = e;
    }
  }
  double parsed = 0.0;
  const auto result = std::from_chars(mantissa, q, parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // The decimal order of the value: "5e400" gives 1 + 400 = 401, which is refused; "0.001e-400"
    // gives -2 - 400, which reads as 0.
    const long long magnitude = (intDigits > 0 ? intDigits : -leadingZeros) + exponent;
    if (seenNonZero && magnitude > 0) return false;
    parsed = 0.0;
  } else if (result.ec != std::errc() || result.ptr != q) {
    return false;
  }
  value = negative ? -parsed : parsed;
  p = q;
  return true;
}

bool ReadDecimalInteger(const char*& p, const char* end, int& value) {
  const char* q = p;
  const bool negative = readSign(q, end);
  if (q >= end || !isDigit(*q)) return false;
  long long v = 0;
  while (q < end && isDigit(*q)) {
    // Digits are still consumed once v passes INT_MAX, but v stops growing and is clamped below,
    // so a negative value ends at -INT_MAX.
    if (v <= INT_MAX) v = v * 10 + (*q - '0');
    ++q;
  }
  if (v > INT_MAX) v = INT_MAX;
  value = static_cast<int>(negative ? -v : v);
  p = q;
  return true;
}
