#pragma once

// The one error sink of the program. It shows nothing unless the option
// "show_errors" is on; then each text goes to the standard error stream, one
// line each, so a user can see why start-up failed.
void my_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
