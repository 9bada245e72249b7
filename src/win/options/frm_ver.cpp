#include "win/options/frm_ver.h"

#include <commctrl.h>
#include <shellapi.h>

#include "core/app/edge.h"
#include "core/app/launcher.h"
#include "core/platform/dialog_filter.h"
#include "core/settings/paths.h"
#include "win/platform/file_dialog.h"
#include "win/platform/ui.h"

namespace win {

namespace {

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kFrame = BS_GROUPBOX | WS_CLIPSIBLINGS;

// Contents come before their frames: a later sibling lies below, and a frame
// that clips its siblings never paints over what it holds.
std::vector<ControlSpec> MakeLayout() {
  using F = frmVer;
  std::vector<ControlSpec> t;
  const auto& captions = core::OptionCaptions();
  static std::wstring rows[core::kOptionRowCount];
  for (int r = 0; r < core::kOptionRowCount; ++r) {
    rows[r] = std::wstring(captions[static_cast<size_t>(r)]);
    t.push_back({L"BUTTON", rows[r].c_str(), kCheck | BS_NOTIFY, 150, 780 + 240 * r, 3180, 240, F::kIdRow0 + r});
  }
  t.push_back({L"STATIC", L"", SS_WHITERECT | WS_CLIPSIBLINGS, 90, 750, 3300, 2925, F::kIdLstBox, WS_EX_CLIENTEDGE});
  t.push_back({L"STATIC", nullptr, SS_ICON | SS_NOTIFY, 90, 75, 480, 480, F::kIdImg});
  t.push_back({L"STATIC", L"", SS_OWNERDRAW, 660, 30, 2730, 450, F::kIdLbl1});
  t.push_back({L"STATIC", L"", SS_OWNERDRAW, 660, 480, 2730, 240, F::kIdLbl2});

  t.push_back({L"BUTTON", L"メニュー項目の改行表示", kCheck, 3480, 30, 3135, 255, F::kIdMnu});
  t.push_back({L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 3855, 555, 345, 255, F::kIdTxtMnu, WS_EX_CLIENTEDGE});
  t.push_back({L"BUTTON", L"ページの変わり目で改行する", kRadio | WS_GROUP | WS_TABSTOP, 3600, 285, 3015, 255,
               F::kIdOptMnu0});
  t.push_back({L"BUTTON", L"      個ごとに改行する", kRadio | WS_CLIPSIBLINGS, 3600, 555, 3015, 255, F::kIdOptMnu1});
  t.push_back({L"BUTTON", L"アイコン表示", kCheck | WS_GROUP, 3480, 870, 1560, 255, F::kIdIcon});
  const wchar_t* types[] = {L"Normal", L"VB", L"Cool"};
  for (int k = 0; k < 3; ++k)
    t.push_back({L"BUTTON", types[k], kRadio | (k == 0 ? WS_GROUP | WS_TABSTOP : 0), 3600, 1380 + 270 * k, 1000, 240,
                 F::kIdType0 + k});
  t.push_back({L"BUTTON", L"スタイル", kFrame, 3480, 1140, 1200, 1110, F::kIdFraType});
  t.push_back({L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 4830, 1410, 1695, 285, F::kIdKey,
               WS_EX_CLIENTEDGE});
  t.push_back({L"STATIC", L"で選択画面", SS_RIGHT, 4830, 1800, 1695, 240, F::kIdLblKey});
  t.push_back({L"BUTTON", L"キーボードでの操作", kFrame, 4740, 1140, 1875, 1110, F::kIdFraKey});
  t.push_back({L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
               3570, 2490, 2955, 495, F::kIdFilter, WS_EX_CLIENTEDGE});
  t.push_back({L"BUTTON", L"ファイル参照ダイアログのフィルタ", kFrame, 3480, 2280, 3135, 780, F::kIdFraFilter});
  t.push_back({L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 3570, 3300, 2295, 1500,
               F::kIdBoss});
  t.push_back({L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, 5910, 3300, 330, 315, F::kIdBossBrowse});
  t.push_back({L"BUTTON", L"⇔", BS_PUSHBUTTON | WS_TABSTOP, 6255, 3300, 330, 315, F::kIdBossToggle});
  t.push_back({L"BUTTON", L"ボスキラーに使用する画像", kFrame, 3480, 3075, 3135, 600, F::kIdFraBoss});

  const int boxes[4][2] = {{7305, 180}, {7305, 480}, {6885, 330}, {7725, 330}};
  for (int n = 0; n < 4; ++n)
    t.push_back({L"BUTTON", L"", BS_CHECKBOX | WS_TABSTOP, boxes[n][0], boxes[n][1], 240, 240, F::kIdLoc0 + n});
  t.push_back({L"BUTTON", L"", kFrame, 6705, 0, 1440, 750, F::kIdFraLoc});
  for (int k = 0; k < 7; ++k) {
    t.push_back({L"BUTTON", L"", kRadio | (k == 0 ? WS_GROUP | WS_TABSTOP : 0), F::kBrushFrameX + 120,
                 F::kBrushFrameY + 240 + 300 * k, 240, 240, F::kIdBrush0 + k});
    t.push_back({L"STATIC", L"", SS_OWNERDRAW, F::kBrushFrameX + 360, F::kBrushFrameY + 270 + 300 * k, 840, 180,
                 F::kIdShape0 + k});
  }
  t.push_back({L"BUTTON", L"選択状態", kFrame, F::kBrushFrameX, F::kBrushFrameY, 1440, 2400, F::kIdFraBrush});
  t.push_back({L"BUTTON", L"&Rst", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 6705, 3270, 690, 405, F::kIdDef});
  t.push_back({L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7455, 3270, 690, 405, F::kIdOk});
  return t;
}

// The revision and the copyright notice of the program's version information.
std::wstring RevisionFromVersionInfo() {
  const std::wstring file = [] {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path;
  }();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  int revision = 0;
  std::wstring copyright;
  if (size > 0) {
    std::vector<BYTE> data(size);
    if (GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
      VS_FIXEDFILEINFO* fixed = nullptr;
      UINT length = 0;
      if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
        revision = static_cast<int>(LOWORD(fixed->dwFileVersionLS));
      wchar_t* text = nullptr;
      if (VerQueryValueW(data.data(), L"\\StringFileInfo\\041103A4\\LegalCopyright", reinterpret_cast<void**>(&text),
                         &length) &&
          text)
        copyright = text;
    }
  }
  return core::RevisionLabel(revision, copyright);
}

}  // namespace

frmVer::~frmVer() {
  m_key.Detach();
  Unload();
}

std::span<const ControlSpec> frmVer::Layout() const {
  static const std::vector<ControlSpec> table = MakeLayout();
  return table;
}

void frmVer::AddTip(HWND control, const wchar_t* text) {
  if (!m_tips || !control) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = this->Hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void frmVer::OnLoaded() {
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  m_revision = RevisionFromVersionInfo();
  SendMessageW(Item(kIdImg), STM_SETICON,
               reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))), 0);
  SendMessageW(txtMnu(), EM_LIMITTEXT, 2, 0);
  const std::wstring boss = core::DefaultBossPicture(m_launcher ? m_launcher->State().programFolder : L"");
  SendMessageW(cmbBoss(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(boss.c_str()));
  DragAcceptFiles(cmbBoss(), TRUE);
  SetWindowSubclass(cmbBoss(), ControlProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(txtMnu(), ControlProc, 2, reinterpret_cast<DWORD_PTR>(this));
  m_key.Attach(txtKey());

  m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, this->Hwnd(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  const auto& tips = core::EdgeBoxTips();
  static std::wstring edgeTips[4];
  for (int n = 0; n < 4; ++n) {
    edgeTips[n] = std::wstring(tips[static_cast<size_t>(n)]);
    AddTip(chkLoc(n), edgeTips[n].c_str());
  }
  AddTip(cmbBoss(), L"画面を隠すための画像の指定");
  AddTip(Item(kIdBossBrowse), L"参照");
  AddTip(Item(kIdBossToggle), L"絶対パス⇔相対パス");
  AddTip(Item(kIdDef), L"設定の初期化");
  AddTip(Item(kIdImg), L"Click Here !!");
  ShowOptions();
}

void frmVer::ShowOptions() {
  if (!this->Hwnd() || !m_launcher) return;
  const core::GlobalOptions& o = m_launcher->Options();
  m_filling = true;
  for (int r = 0; r < core::kOptionRowCount; ++r) Check(kIdRow0 + r, core::RowValue(o, r));
  const unsigned mask = core::EdgeMask(o.location);
  for (int n = 0; n < 4; ++n) Check(kIdLoc0 + n, (mask >> n) & 1);
  Check(kIdMnu, o.splitEnabled);
  Check(kIdOptMnu0, o.splitType == 0);
  Check(kIdOptMnu1, o.splitType == 1);
  SetWindowTextW(txtMnu(), o.itemCount.c_str());
  Check(kIdIcon, o.iconValid);
  for (int k = 0; k < 3; ++k) Check(kIdType0 + k, o.menuType == k);
  for (int k = 0; k < 7; ++k) Check(kIdBrush0 + k, core::ButtonOfBrushType(o.brushType) == k);
  if (WindowText(txtFilter()) != o.filterText) SetWindowTextW(txtFilter(), o.filterText.c_str());
  if (WindowText(cmbBoss()) != o.picName) SetWindowTextW(cmbBoss(), o.picName.c_str());
  if (m_key.Text() != o.menuHotKey) m_key.SetText(o.menuHotKey);
  m_filling = false;
  Enable();
}

void frmVer::Enable() {
  const core::GlobalOptions& o = m_launcher->Options();
  const auto columns = core::MenuColumnEnabling(o.splitEnabled, o.splitType);
  EnableWindow(Item(kIdOptMnu0), columns.splitTypes);
  EnableWindow(Item(kIdOptMnu1), columns.splitTypes);
  EnableWindow(txtMnu(), columns.count);
  const auto icons = core::IconEnabling(o.iconValid, o.menuType);
  EnableWindow(Item(kIdFraType), icons.styles);
  for (int k = 0; k < 3; ++k) EnableWindow(optType(k), icons.styles);
  EnableWindow(Item(kIdFraBrush), icons.brushes);
  for (int k = 0; k < 7; ++k) {
    EnableWindow(optBrush(k), icons.brushes);
    InvalidateRect(Item(kIdShape0 + k), nullptr, TRUE);
  }
}

void frmVer::FocusOk() { SetFocus(Item(kIdOk)); }

void frmVer::Focus(core::OptionsField field) {
  switch (field) {
    case core::OptionsField::MenuCount: SetFocus(txtMnu()); break;
    case core::OptionsField::Filter: SetFocus(txtFilter()); break;
    case core::OptionsField::BossPicture: SetFocus(cmbBoss()); break;
  }
}

void frmVer::Ok() {
  if (!m_controller) {
    Hide();
    return;
  }
  // The boxes as they stand (a program's WM_SETTEXT on a multi-line box
  // sends no change notification).
  core::GlobalOptions& o = m_launcher->Options();
  o.menuHotKey = m_key.Text();
  o.filterText = WindowText(txtFilter());
  o.itemCount = WindowText(txtMnu());
  o.picName = WindowText(cmbBoss());
  m_controller->Ok();
}

void frmVer::BrowsePicture() {
  const std::wstring filter = std::wstring(L"画像ファイル") + L'\0' + L"*.bmp;*.gif;*.jpg;*.jpeg" + L'\0' +
                              core::kAllFilesFilter + L'\0';
  const std::wstring path = OpenFileDialog(L"ボスキラーに使用する画像を選んで下さい。", filter, this->Hwnd());
  if (!path.empty()) m_controller->ChoosePicture(path);
}

void frmVer::DropOnPicture(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::wstring first;
  if (count > 0) {
    first.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
    first.resize(DragQueryFileW(drop, 0, first.data(), static_cast<UINT>(first.size())));
  }
  DragFinish(drop);
  if (first.empty())
    MessageBeep(MB_OK);
  else if (m_controller)
    m_controller->ChoosePicture(first);
}

bool frmVer::OnCommand(int id, int code, HWND control) {
  if (m_filling || !m_controller) return false;
  core::GlobalOptions& o = m_launcher->Options();
  if (id >= kIdRow0 && id < kIdRow0 + core::kOptionRowCount) {
    if (code != BN_CLICKED) return true;
    m_controller->SetRow(id - kIdRow0, Checked(id));
    return true;
  }
  if (id >= kIdLoc0 && id < kIdLoc0 + 4) {
    if (!IsWindowEnabled(chkLoc(0))) return true;  // start-up fills the boxes
    Check(id, !Checked(id));
    std::array<bool, 4> boxes{};
    for (int n = 0; n < 4; ++n) boxes[static_cast<size_t>(n)] = Checked(kIdLoc0 + n);
    if (!m_controller->SetEdgeBoxes(boxes)) Check(id, true);
    return true;
  }
  if (id >= kIdType0 && id < kIdType0 + 3) {
    m_controller->SetMenuType(id - kIdType0);
    Enable();
    return true;
  }
  if (id >= kIdBrush0 && id < kIdBrush0 + 7) {
    m_controller->SetBrushType(core::BrushTypeOfButton(id - kIdBrush0));
    return true;
  }
  switch (id) {
    case kIdMnu: o.splitEnabled = Checked(kIdMnu); Enable(); return true;
    case kIdOptMnu0:
    case kIdOptMnu1: o.splitType = Checked(kIdOptMnu1) ? 1 : 0; Enable(); return true;
    case kIdTxtMnu:
      if (code == EN_SETFOCUS) SendMessageW(control, EM_SETSEL, 0, -1);
      if (code == EN_CHANGE) o.itemCount = WindowText(control);
      return true;
    case kIdIcon: m_controller->SetIconValid(Checked(kIdIcon)); Enable(); return true;
    case kIdFilter:
      // Enter in the box makes a new line (it wants the key), not OK.
      if (code == EN_CHANGE) o.filterText = WindowText(control);
      return true;
    case kIdKey:
      if (code == EN_CHANGE) o.menuHotKey = m_key.Text();
      return true;
    case kIdBoss:
      if (code == CBN_EDITCHANGE) o.picName = WindowText(control);
      if (code == CBN_SELCHANGE) {
        const LRESULT k = SendMessageW(control, CB_GETCURSEL, 0, 0);
        std::wstring text(static_cast<size_t>(SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(k), 0)), L'\0');
        SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text.data()));
        m_controller->PicturePicked(text);
      }
      return true;
    case kIdBossBrowse: BrowsePicture(); return true;
    case kIdBossToggle: m_controller->TogglePicturePath(); return true;
    case kIdDef: m_controller->Reset(); return true;
    case kIdImg:
      if (code == STN_CLICKED) {
        m_controller->IconClick((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        SetWindowPos(this->Hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      return true;
    case kIdOk:
    case IDOK:
    case IDCANCEL:  // OK is the cancel button as well
      Ok();
      return true;
    default: break;
  }
  return false;
}

HFONT frmVer::HeaderFont(int points, UniqueHfont& font, int& fontDpi) {
  if (!font || fontDpi != Dpi()) {
    LOGFONTW face{};
    GetObjectW(DialogFontAt(Dpi()), sizeof(face), &face);
    face.lfHeight = -MulDiv(points, Dpi(), 72);
    face.lfWidth = 0;
    face.lfItalic = TRUE;
    font.reset(CreateFontIndirectW(&face));
    fontDpi = Dpi();
  }
  return font.get();
}

bool frmVer::OnDrawItem(const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  RECT rc = item->rcItem;
  if (id == kIdLbl1 || id == kIdLbl2) {
    FillRect(item->hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool title = id == kIdLbl1;
    HGDIOBJ old = SelectObject(item->hDC, title ? HeaderFont(18, m_titleFont, m_titleDpi)
                                                : HeaderFont(9, m_revisionFont, m_revisionDpi));
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = title ? std::wstring(core::kProgramTitle) : m_revision;
    DrawTextW(item->hDC, text.c_str(), static_cast<int>(text.size()), &rc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item->hDC, old);
    return true;
  }
  if (id >= kIdShape0 && id < kIdShape0 + 7) {
    FillRect(item->hDC, &rc, GetSysColorBrush(COLOR_WINDOW));
    const bool enabled = m_launcher && core::IconEnabling(m_launcher->Options().iconValid,
                                                          m_launcher->Options().menuType).brushes;
    const COLORREF colour = GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
    const int hatch = core::BrushTypeOfButton(id - kIdShape0);
    // The system's hatch styles are numbered as the brush types.
    UniqueHbrush brush(hatch < 0 ? CreateSolidBrush(colour) : CreateHatchBrush(hatch, colour));
    SetBkColor(item->hDC, GetSysColor(COLOR_WINDOW));
    FillRect(item->hDC, &rc, brush.get());
    FrameRect(item->hDC, &rc, GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    return true;
  }
  return false;
}

HBRUSH frmVer::OnCtlColor(UINT message, HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (message == WM_CTLCOLORSTATIC && id >= kIdRow0 && id < kIdRow0 + core::kOptionRowCount) {
    // The option list's rows on the list's white.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  return nullptr;
}

void frmVer::BrushPress(POINT client) {
  const auto& o = m_launcher->Options();
  if (!core::IconEnabling(o.iconValid, o.menuType).brushes) return;
  const int x = MulDiv(client.x, 1440, Dpi()) - kBrushFrameX;
  const int y = MulDiv(client.y, 1440, Dpi()) - kBrushFrameY;
  if (const auto button = core::BrushButtonAt(x, y)) {
    for (int k = 0; k < 7; ++k) Check(kIdBrush0 + k, k == *button);
    m_controller->SetBrushType(core::BrushTypeOfButton(*button));
  }
}

bool frmVer::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {  // the close box is OK
        Ok();
        result = 0;
        return true;
      }
      break;
    case WM_LBUTTONDOWN:
      if (m_controller) BrushPress(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      result = 0;
      return true;
    case WM_DROPFILES:
      DropOnPicture(reinterpret_cast<HDROP>(wParam));
      result = 0;
      return true;
    default: break;
  }
  return false;
}

LRESULT CALLBACK frmVer::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data) noexcept {
  auto* self = reinterpret_cast<frmVer*>(data);
  try {
    if (id == 1 && message == WM_DROPFILES) {
      self->DropOnPicture(reinterpret_cast<HDROP>(wParam));
      return 0;
    }
    if (id == 2 && message == WM_CHAR) {
      const int key = core::DigitKeyFilter(static_cast<int>(wParam), false, self->m_beeper);
      if (key == 0) return 0;
    }
    if (id == 2 && message == WM_PASTE) {
      // Pasted text follows the typing rule: digits only.
      std::wstring text;
      if (OpenClipboard(hwnd)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
          if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
          }
        }
        CloseClipboard();
      }
      if (!core::DigitsOnly(text)) {
        MessageBeep(MB_OK);
        return 0;
      }
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ControlProc, id);
  } catch (...) {
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace win
