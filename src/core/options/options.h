// The options dialog's rules: the twelve rows of the option list, the edge
// boxes, the enabling of its controls, the checks of OK and Reset.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/file_system.h"
#include "core/settings/global_settings.h"

namespace core {

// The rows of the option list, in their order.
enum OptionRow : int {
  kRowTaskTray,
  kRowWorkArea,
  kRowAdjust,
  kRowHide,
  kRowHideMenu,
  kRowUsePic,
  kRowSndVol,
  kRowExMenu,
  kRowMsDos,
  kRowOpenDialog,
  kRowRelativePath,
  kRowNoMessage,
  kOptionRowCount
};

const std::array<std::wstring_view, kOptionRowCount>& OptionCaptions();
bool RowValue(const GlobalOptions& options, int row);
void SetRowValue(GlobalOptions& options, int row, bool on);

// The edges of an [Option] Location: bit 0 top, 1 bottom, 2 left, 3 right.
// A value that selects none would leave no way to any menu: the top edge.
unsigned EdgeMask(int location);
// The edge boxes' tool tips, box n standing for bit n of the mask.
const std::array<std::wstring_view, 4>& EdgeBoxTips();
// The mask of the ticked boxes; 0 when none is ticked.
unsigned EdgeMaskOfBoxes(const std::array<bool, 4>& boxes);

// The desktop's work area, in pixels.
struct WorkRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WorkRect&) const = default;
};
// The work area with 5 pixels kept free at each edge of the mask: the top
// and left ones 5 pixels from the monitor's corner (0, 0 for the primary).
WorkRect ReservedWorkArea(const WorkRect& saved, unsigned edgeMask, int monitorLeft = 0, int monitorTop = 0);

struct MenuColumnControls {
  bool splitTypes = false;  // optMnu(0) and optMnu(1)
  bool count = false;       // txtMnu
};
MenuColumnControls MenuColumnEnabling(bool splitEnabled, int splitType);

struct IconControls {
  bool styles = false;   // the style frame and its buttons
  bool brushes = false;  // the brush frame, its buttons and the previews in colour
};
IconControls IconEnabling(bool iconValid, int menuType);

// The brush button whose band a press at (x, y) twips inside the brush frame
// hits, 0 to 6; nothing between the bands and beside them.
std::optional<int> BrushButtonAt(int x, int y);
// Brush button n stands for brush type n - 1.
inline int BrushTypeOfButton(int button) { return button - 1; }
inline int ButtonOfBrushType(int brushType) { return brushType + 1; }

// Only the digits 0 to 9 (what the column count box takes in, pasted too).
bool DigitsOnly(std::wstring_view text);

// The control OK puts the focus on when its check fails.
enum class OptionsField { MenuCount, Filter, BossPicture };
struct OptionsRefusal {
  OptionsField field;
  std::wstring text, title;
};
// The three checks of OK, in order; nothing when all pass.
std::optional<OptionsRefusal> CheckOptions(const GlobalOptions& options, const std::wstring& programFolder,
                                           FileSystem& fs);
// The filter text as it is saved: without leading and trailing line breaks.
std::wstring SavedFilterText(const std::wstring& filterText);

inline constexpr wchar_t kResetQuestion[] = L"右側の項目を初期値に戻します。";
// The controls on the right back to their first values (the option list stays).
void ResetOptions(GlobalOptions& options, const std::wstring& programFolder);
// The one entry of the boss picture list.
std::wstring DefaultBossPicture(const std::wstring& programFolder);

// The New buttons of the launcher settings and the batch editor.
std::wstring NewButtonCaption(bool openDialog);

// The header's second line: " Rev.", the revision in four digits, " - ", the
// copyright notice, " -".
std::wstring RevisionLabel(int revision, const std::wstring& copyright);

// The project's pages, opened by a click on the dialog's icon.
inline constexpr wchar_t kHomePage[] = L"http://www.example.com/tovrel/";
inline constexpr wchar_t kBetaArchive[] = L"http://www.example.com/tovrel/beta/";
std::wstring HomePageQuestion();

}  // namespace core
