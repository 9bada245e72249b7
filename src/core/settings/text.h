// Small text operations shared by the settings and path code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class Compare { Exact, IgnoreCase };

// Case folding as the profile functions compare names: ASCII, Latin-1 and
// full-width Latin letters.
wchar_t FoldCase(wchar_t c);
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);
int CompareText(std::wstring_view a, std::wstring_view b, Compare how);
std::wstring ToLower(std::wstring_view s);

std::wstring AddBackslash(std::wstring_view s);
std::wstring RemoveBackslash(std::wstring_view s);
std::wstring TrimNul(std::wstring_view s);
std::wstring TrimTrailing(std::wstring_view s, std::wstring_view t);
std::wstring TrimLeading(std::wstring_view s, std::wstring_view t);
std::wstring TrimBoth(std::wstring_view s, std::wstring_view t);
std::wstring TrimSpaces(std::wstring_view s);
std::vector<std::wstring> SplitLines(std::wstring_view s);
std::vector<std::wstring> Split(std::wstring_view s, wchar_t separator);
std::wstring Join(const std::vector<std::wstring>& parts, std::wstring_view separator);
std::wstring ReplaceAll(std::wstring_view s, std::wstring_view find, std::wstring_view replacement,
                        Compare how = Compare::Exact);

// Shell sort with the gaps 1, 4, 13, 40 …; order 1 ascending, -1 descending.
void SortStrings(std::vector<std::wstring>& list, int order, Compare how);

// The conversions of settings values. Integers are 16-bit; anything that is
// not a number in range gives nothing, and the caller keeps its default.
std::optional<int> TextToInt16(std::wstring_view text);
std::optional<bool> TextToBool(std::wstring_view text);
std::optional<float> TextToSingle(std::wstring_view text);
std::wstring BoolText(bool value);
std::wstring IntText(long long value);

}  // namespace core
