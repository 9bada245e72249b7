#include "core/settings/global_settings.h"

#include <algorithm>
#include <cmath>

#include "core/settings/text.h"

namespace core {

namespace {

constexpr wchar_t kOption[] = L"Option";
constexpr wchar_t kBoss[] = L"Boss";

void ReadBool(const IniDocument& doc, const wchar_t* section, const wchar_t* key, bool& target) {
  if (auto v = TextToBool(doc.Get(section, key))) target = *v;
}

void ReadInt(const IniDocument& doc, const wchar_t* section, const wchar_t* key, int& target, int lo, int hi) {
  if (auto v = TextToInt16(doc.Get(section, key)); v && *v >= lo && *v <= hi) target = *v;
}

void SetBool(IniDocument& doc, const wchar_t* section, const wchar_t* key, bool value) {
  doc.Set(section, key, BoolText(value));
}

}  // namespace

std::wstring VersionText() {
  const std::wstring minor = std::to_wstring(kVersionMinor);
  return std::to_wstring(kVersionMajor) + L"." + (minor.size() < 2 ? L"0" + minor : minor);
}

std::wstring DefaultFilterText() {
  return L"実行ファイル(*.exe,*.scr,*.bat,*.com)\r\n*.exe;*.scr;*.bat;*.com\r\n全てのファイル(*.*)\r\n*.*";
}

std::wstring ReadFilterText(const IniDocument& global) {
  std::wstring text;
  for (int i = 0;; ++i) {
    const std::wstring line = global.Get(L"Filter", L"Line" + std::to_wstring(i));
    if (line.empty()) break;
    text += L"\r\n" + line;
  }
  text = TrimLeading(text, L"\r\n");
  return text.empty() ? DefaultFilterText() : text;
}

BossZone ReadBossZone(const IniDocument& global) {
  BossZone zone;
  ReadInt(global, kBoss, L"Location", zone.location, -32768, 32767);
  ReadInt(global, kBoss, L"Left", zone.left, -32768, 32767);
  ReadInt(global, kBoss, L"Right", zone.right, -32768, 32767);
  return zone;
}

GlobalOptions ReadGlobalOptions(const IniDocument& g, const std::wstring& programFolder) {
  GlobalOptions o;
  ReadInt(g, kOption, L"Location", o.location, -32768, 32767);
  ReadBool(g, kOption, L"TaskTray", o.taskTray);
  o.menuHotKey = g.Get(kOption, L"MenuHotKey");
  ReadBool(g, kOption, L"WorkArea", o.workArea);
  ReadBool(g, kOption, L"Adjust", o.adjust);
  ReadBool(g, kOption, L"Hide", o.hide);
  ReadBool(g, kOption, L"HideMenu", o.hideMenu);
  ReadBool(g, kOption, L"OpenDialog", o.openDialog);
  ReadBool(g, kOption, L"RelativePath", o.relativePath);
  ReadBool(g, kOption, L"NoMessage", o.noMessage);
  ReadBool(g, kOption, L"FullScreenQuiet", o.fullScreenQuiet);
  ReadBool(g, kOption, L"AllMonitors", o.allMonitors);
  ReadBool(g, kBoss, L"Checked", o.bossChecked);
  ReadBool(g, kBoss, L"UsePic", o.usePic);
  o.picName = g.Get(kBoss, L"PicName");
  if (o.picName.empty()) o.picName = programFolder + L"Boss.bmp";
  ReadBool(g, kBoss, L"SndVol", o.sndVol);
  ReadBool(g, L"ExMenu", L"Visible", o.exMenuVisible);
  ReadBool(g, L"ExMenu", L"MS-DOS", o.msDos);
  ReadBool(g, L"MenuSplit", L"Enabled", o.splitEnabled);
  ReadInt(g, L"MenuSplit", L"SplitType", o.splitType, 0, 1);
  if (std::wstring count = g.Get(L"MenuSplit", L"ItemCount"); !count.empty()) o.itemCount = count;
  ReadBool(g, L"IconMenu", L"Valid", o.iconValid);
  ReadInt(g, L"IconMenu", L"MenuType", o.menuType, 0, 2);
  ReadInt(g, L"IconMenu", L"BrushType", o.brushType, -1, 5);
  o.filterText = ReadFilterText(g);
  return o;
}

void MigrateSettings(IniFiles& files, Screen& screen) {
  IniFiles::Loaded loaded = files.Load(kGlobalIni);
  if (!loaded.Readable()) return;
  IniDocument& doc = loaded.doc;

  int oldEdge = 0;
  if (auto version = TextToSingle(doc.Get(kOption, L"Version"))) {
    if (*version >= 3.2f) return;
    if (auto edge = TextToInt16(doc.Get(kOption, L"Location"))) {
      // Only 0 to 3 name an edge; anything else (a negative value too) is the top.
      oldEdge = (*edge < 0 || *edge > 3) ? 0 : *edge;
    }
  }

  doc.Set(kOption, L"Version", VersionText());

  double safeArea = 450;
  if (std::wstring text = doc.Get(kBoss, L"SafeArea"); !text.empty()) {
    if (auto v = TextToSingle(text)) safeArea = *v;
  }
  const ScreenMetrics m = screen.Metrics();
  const bool across = oldEdge <= 1;  // top and bottom run across the width
  const double twipsPerPixel = across ? m.twipsPerPixelX : m.twipsPerPixelY;
  const double extent = std::nearbyint(static_cast<double>(across ? m.widthPx : m.heightPx) * twipsPerPixel);
  if (extent > 0) {
    // A length of 1e20 has no integer percentage; the zone's keys are read
    // as 16-bit numbers, so that range is all a percentage can use.
    const double exact = std::floor(std::nearbyint(safeArea * 100.0 * twipsPerPixel) / extent);
    const long long percent = static_cast<long long>(std::clamp(exact, -32768.0, 32767.0));
    const std::wstring locate = doc.Get(kBoss, L"Locate");
    if (locate.empty() || locate == L"0") {
      doc.Set(kBoss, L"Left", L"0");
      doc.Set(kBoss, L"Right", IntText(percent));
    } else if (locate == L"1") {
      doc.Set(kBoss, L"Left", IntText(percent));
      doc.Set(kBoss, L"Right", L"100");
    }
  }

  const std::wstring mask = IntText(1 << oldEdge);
  doc.Set(kOption, L"Location", mask);
  doc.Set(kBoss, L"Location", mask);
  // A missing file that cannot be made loses nothing: its defaults hold anyway.
  if (!files.Replace(kGlobalIni, doc) && loaded.status == FileRead::Status::Ok) files.SayNotSaved(kGlobalIni);
}

bool SaveState(IniFiles& files, bool bossChecked) {
  // A file that cannot be read is refused, and said so, by the replacement.
  IniFiles::Loaded loaded = files.Load(kGlobalIni);
  loaded.doc.Set(kOption, L"Version", VersionText());
  SetBool(loaded.doc, kBoss, L"Checked", bossChecked);
  return files.Replace(kGlobalIni, loaded.doc);
}

bool SaveGlobalSettings(IniFiles& files, const GlobalOptions& o, const BossZone& zone) {
  // The keys go in the order the options dialog has always written them, so
  // the sections come out as Option, Boss, ExMenu, MenuSplit, IconMenu, Filter.
  IniDocument doc;
  // The new file keeps the encoding of the old one.
  doc.SetEncoding(files.Load(kGlobalIni).doc.GetEncoding());
  doc.Set(kOption, L"Version", VersionText());
  SetBool(doc, kBoss, L"Checked", o.bossChecked);
  doc.Set(kBoss, L"Location", IntText(zone.location));
  doc.Set(kBoss, L"Left", IntText(zone.left));
  doc.Set(kBoss, L"Right", IntText(zone.right));
  doc.Set(kOption, L"Location", IntText(o.location));
  SetBool(doc, kOption, L"TaskTray", o.taskTray);
  doc.Set(kOption, L"MenuHotKey", o.menuHotKey);
  SetBool(doc, kOption, L"WorkArea", o.workArea);
  SetBool(doc, kOption, L"Adjust", o.adjust);
  SetBool(doc, kOption, L"Hide", o.hide);
  SetBool(doc, kOption, L"HideMenu", o.hideMenu);
  SetBool(doc, kBoss, L"UsePic", o.usePic);
  doc.Set(kBoss, L"PicName", o.picName);
  SetBool(doc, kBoss, L"SndVol", o.sndVol);
  SetBool(doc, L"ExMenu", L"Visible", o.exMenuVisible);
  SetBool(doc, L"ExMenu", L"MS-DOS", o.msDos);
  SetBool(doc, kOption, L"OpenDialog", o.openDialog);
  SetBool(doc, kOption, L"RelativePath", o.relativePath);
  SetBool(doc, kOption, L"NoMessage", o.noMessage);
  SetBool(doc, kOption, L"FullScreenQuiet", o.fullScreenQuiet);
  SetBool(doc, kOption, L"AllMonitors", o.allMonitors);
  SetBool(doc, L"MenuSplit", L"Enabled", o.splitEnabled);
  doc.Set(L"MenuSplit", L"SplitType", o.splitType == 0 ? L"0" : L"1");
  doc.Set(L"MenuSplit", L"ItemCount", o.itemCount);
  SetBool(doc, L"IconMenu", L"Valid", o.iconValid);
  doc.Set(L"IconMenu", L"MenuType", IntText(o.menuType));
  doc.Set(L"IconMenu", L"BrushType", IntText(o.brushType));
  const auto lines = SplitLines(o.filterText);
  for (size_t i = 0; i < lines.size(); ++i) doc.Set(L"Filter", L"Line" + std::to_wstring(i), lines[i]);
  return files.Replace(kGlobalIni, doc);
}

void SendToClipboard(const std::wstring& text, bool noMessage, Clipboard& clipboard, Dialogs& dialogs,
                     const std::wstring& caption) {
  if (text.empty()) return;
  clipboard.SetText(text);
  if (!noMessage) dialogs.Message(text + L"\r\rをクリップボードにコピーしました。", caption, kMbOk);
}

}  // namespace core
