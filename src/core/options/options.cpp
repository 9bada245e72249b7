#include "core/options/options.h"

#include "core/settings/paths.h"
#include "core/settings/text.h"

namespace core {

namespace {

bool GlobalOptions::*const kRowFlags[kOptionRowCount] = {
    &GlobalOptions::taskTray,   &GlobalOptions::workArea,     &GlobalOptions::adjust,
    &GlobalOptions::hide,       &GlobalOptions::hideMenu,     &GlobalOptions::usePic,
    &GlobalOptions::sndVol,     &GlobalOptions::exMenuVisible, &GlobalOptions::msDos,
    &GlobalOptions::openDialog, &GlobalOptions::relativePath, &GlobalOptions::noMessage,
};

bool InRow(int row) { return row >= 0 && row < kOptionRowCount; }

}  // namespace

const std::array<std::wstring_view, kOptionRowCount>& OptionCaptions() {
  static const std::array<std::wstring_view, kOptionRowCount> captions{
      L"タスクトレイ＆タスク一覧に表示", L"Tovrel自身の作業領域を確保",   L"定期的に表示位置の補正を行う",
      L"起動時等のダイアログを非表示",   L"単純クリックではメニュー非表示", L"ボスキラーに画像を使用する",
      L"ボスキラー発動時に音量を操作",   L"拡張メニューを表示する",         L"任意フォルダでMS-DOSﾌﾟﾛﾝﾌﾟﾄ",
      L"\"New\"ボタンでファイルを参照",  L"アイテムを相対パスで管理する",   L"処理報告のメッセージを出さない",
  };
  return captions;
}

bool RowValue(const GlobalOptions& options, int row) { return InRow(row) && options.*kRowFlags[row]; }

void SetRowValue(GlobalOptions& options, int row, bool on) {
  if (InRow(row)) options.*kRowFlags[row] = on;
}

const std::array<std::wstring_view, 4>& EdgeBoxTips() {
  static const std::array<std::wstring_view, 4> tips{L"上端に表示", L"下端に表示", L"左端に表示", L"右端に表示"};
  return tips;
}

unsigned EdgeMask(int location) {
  const unsigned mask = static_cast<unsigned>(location) & 15u;
  return mask ? mask : 1u;
}

unsigned EdgeMaskOfBoxes(const std::array<bool, 4>& boxes) {
  unsigned mask = 0;
  for (unsigned n = 0; n < 4; ++n)
    if (boxes[n]) mask |= 1u << n;
  return mask;
}

WorkRect ReservedWorkArea(const WorkRect& saved, unsigned edgeMask, int monitorLeft, int monitorTop) {
  WorkRect area = saved;
  if (edgeMask & 1) area.top = monitorTop + 5;
  if (edgeMask & 2) area.bottom = saved.bottom - 5;
  if (edgeMask & 4) area.left = monitorLeft + 5;
  if (edgeMask & 8) area.right = saved.right - 5;
  return area;
}

MenuColumnControls MenuColumnEnabling(bool splitEnabled, int splitType) {
  return {splitEnabled, splitEnabled && splitType == 1};
}

IconControls IconEnabling(bool iconValid, int menuType) { return {iconValid, iconValid && menuType != 2}; }

std::optional<int> BrushButtonAt(int x, int y) {
  if (x < 360 || x > 1200 || y < 240) return std::nullopt;
  const int band = (y - 240) / 300;
  if (band > 6 || y > 240 + band * 300 + 240) return std::nullopt;
  return band;
}

bool DigitsOnly(std::wstring_view text) {
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

std::wstring SavedFilterText(const std::wstring& filterText) { return TrimBoth(filterText, L"\r\n"); }

std::optional<OptionsRefusal> CheckOptions(const GlobalOptions& o, const std::wstring& programFolder,
                                           FileSystem& fs) {
  if (MenuColumnEnabling(o.splitEnabled, o.splitType).count && (o.itemCount.empty() || o.itemCount == L"0"))
    return OptionsRefusal{OptionsField::MenuCount, L"メニュー項目の設定が不正です。", L"分割設定エラー"};
  // An empty line would end the list when the file is read again, losing the
  // lines after it, so it is refused as well as an odd count.
  const auto lines = SplitLines(o.filterText);
  bool emptyLine = false;
  for (const auto& line : lines) emptyLine = emptyLine || line.empty();
  if (lines.size() % 2 != 0 || emptyLine)
    return OptionsRefusal{OptionsField::Filter, L"フィルタの書式が不正です。", L"書式エラー"};
  if (o.usePic) {
    // A folder is no picture either.
    const auto attributes = fs.Attributes(ToAbsolutePath(o.picName, programFolder));
    if (o.picName.empty() || !attributes || (*attributes & kAttrDirectory))
      return OptionsRefusal{OptionsField::BossPicture, L"ボスキラーに使用する画像が存在しません。", L"ボス画像エラー"};
  }
  return std::nullopt;
}

std::wstring DefaultBossPicture(const std::wstring& programFolder) { return programFolder + L"Boss.bmp"; }

void ResetOptions(GlobalOptions& o, const std::wstring& programFolder) {
  o.location = 1;
  o.splitEnabled = false;
  o.splitType = 0;
  o.itemCount = L"25";
  o.filterText = DefaultFilterText();
  o.picName = DefaultBossPicture(programFolder);
  o.menuType = 0;
  o.brushType = BrushTypeOfButton(0);
  o.iconValid = false;
  o.menuHotKey.clear();
}

std::wstring NewButtonCaption(bool openDialog) { return openDialog ? L"&New+" : L"&New"; }

std::wstring RevisionLabel(int revision, const std::wstring& copyright) {
  std::wstring digits = std::to_wstring(revision < 0 ? 0 : revision);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), L'0');
  return L" Rev." + digits + L" - " + copyright + L" -";
}

std::wstring HomePageQuestion() {
  return std::wstring(L"作者のホームページでも覗いてみますか？") + L"\r\n( " + kHomePage + L" )";
}

}  // namespace core
