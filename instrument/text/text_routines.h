#pragma once
// Small text and number routines shared by the whole program. Callers provide the buffers
// and guarantee room for the result and its terminator. Search positions are one past the
// index of the match, and index 0 is never examined: callers rely on both.
#include <string_view>

namespace orva {

void WStrCopy(char16_t* destination, const char16_t* source);
void WStrAppend(char16_t* destination, const char16_t* source);
// One code unit per byte; bytes above 127 are taken as signed and widened.
void AnsiToWide(char16_t* destination, const char* source);
void WStrAppendAnsi(char16_t* destination, const char* source);
// Keeps the low byte of each code unit.
void WideToAnsi(char* destination, const char16_t* source);
int WStrLength(const char16_t* text);

int WStrFindChar(const char16_t* text, char16_t character);
int StrFindChar(const char* text, char character);
int StrCountChar(const char* text, char character);

// Reads '12.5', '12,5', '-3' or '1.5E-3'. Never depends on the process locale.
float WStrToFloat(const char16_t* text);
// WStrToFloat truncated toward zero.
int WStrToRoundedInt(const char16_t* text);
// Reads up to 127 characters as WStrToFloat reads them widened.
float StrToFloatAny(const char* text);
// The same of the text up to its first NUL, if it has one.
float StrToFloatAny(std::string_view text);

// Characters from start to the next CR directly followed by LF, or -1 when there is none
// before end. start itself is always examined, and the LF may stand at index end; nothing
// outside the buffer is read.
int FindLineEnd(std::string_view buffer, int start, int end);

}  // namespace orva
