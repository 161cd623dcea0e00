#pragma once

// The one decimal-number reader of the learned evaluators' text formats.
// Unlike the message scanners, the exponent of a number counts.

// Reads a decimal number starting exactly at p (no white space is skipped):
// an optional sign, digits with an optional decimal point (at least one
// digit), and an optional exponent. No "inf", "nan" or hexadecimal forms.
// On success stores the value, moves p behind the number and returns true;
// a value too large for a double is refused, one too small reads as 0.
// Never reads at or beyond end.
bool ReadDecimalNumber(const char*& p, const char* end, double& value);

// Reads a decimal integer starting exactly at p: an optional sign and at
// least one digit. The value saturates at the limits of int. Moves p behind
// the digits on success.
bool ReadDecimalInteger(const char*& p, const char* end, int& value);
