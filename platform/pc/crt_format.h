// Number formatting and reading as the DOS C run-time of the day did it.
// Every number the programs write or read goes through these helpers, never
// through printf or scanf directly.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

namespace platform {

// printf with the old run-time's output: %e, %E, %g and %G write at least
// three exponent digits (9.900000e+030, 1e+006), and a field width counts
// the widened exponent. The numeric conversions always use the "C" locale's
// point. Supports flags, width and precision (also as *), the length
// modifiers h, l, ll, L and the conversions d i u x X o c s f F e E g G %.
std::string crt_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a caller's own argument list (its messages and prompts).
std::string crt_vformat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// "%.Nlf" of one value, appended to out: the bytes crt_format writes for it,
// without reading a format, for the numbers of a plot file. N is 0 to 9 on
// the fast path; any other count is written too, the slow way.
void crt_append_fixed(std::string& out, double v, int precision);

// "%lf": optional leading white space (space, tab, LF, VT, FF, CR), an
// optional sign, digits with an optional point (at least one digit), and an
// optional exponent (e or E, optional sign, digits; taken only when it has a
// digit, so "1e" reads 1 and ends before the e). inf, nan and hex floats are
// not numbers. A number beyond the range of a double reads as the largest
// double of its sign, so no infinity is ever stored. On success stores the
// value and, when end is given, where the number ended. Returns false,
// storing nothing, when no number is there.
bool crt_scan_double(const char* text, double* value, const char** end = nullptr);

// "%d" into a 16-bit int: optional white space, optional sign, decimal
// digits. The value is reduced modulo 65536 into the 16-bit range, as the
// old run-time's 16-bit accumulator left it; never undefined behaviour.
bool crt_scan_int(const char* text, int16_t* value, const char** end = nullptr);

// The white space of the C run-time: space, tab, LF, VT, FF and CR.
bool crt_is_space(int ch);

}  // namespace platform
