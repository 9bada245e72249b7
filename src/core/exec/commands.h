// The command set: names, where they are offered, which fields hold paths,
// and the description line the editors show for a path.
#pragma once

#include <string>
#include <vector>

#include "core/platform/file_system.h"
#include "core/settings/builtin_commands.h"
#include "core/settings/launcher_model.h"

namespace core {



// The launch code: window state (units), priority (tens), hold-back (> 99).
inline bool WaitFlagOf(int code) { return code > 99; }

enum class DescriptionColumn { Launcher, Batch };
std::wstring DescribePath(const std::wstring& path, DescriptionColumn column, FileSystem& fs);

// Turns the path fields of an item to the relative form or back.
void ConvertItemPaths(Item& item, bool toRelative, const std::wstring& programFolder);

// The leading number of a text, as a program's Val reads it: 0 when none.
double LeadingNumber(const std::wstring& text);
// "Terminate App": the instance named by the working folder.
int InstanceNumber(const std::wstring& workingFolder);

}  // namespace core
