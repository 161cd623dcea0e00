/*
 * Formats into 1024 bytes, cutting longer texts, and prints them only while
 * ClientParam::show_errors is set.
 */
#include "runtime/my_error.h"

#include <cstdarg>
#include <cstdio>

#include "runtime/client_param.h"

void my_error(const char* format, ...) {
  if (!ClientParam::show_errors || format == nullptr) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text);
}
