#include "win/editor/frm_pop.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <vector>

#include "core/platform/dialog_filter.h"
#include "win/platform/file_dialog.h"
#include "win/platform/single_line.h"
#include "win/platform/ui.h"

namespace win {

namespace {

constexpr UINT_PTR kListSubclass = 0x5050;       // "PP"
constexpr UINT_PTR kPlacementSubclass = 0x5051;

constexpr DWORD kListStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                             WS_BORDER | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kEdgeButton = BS_AUTOCHECKBOX | BS_PUSHLIKE;
// The placement fields are wide enough for three digits of the Japanese
// font, which moves them a little from the table's 120 and 510.
constexpr DWORD kField = ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

constexpr int kDx = 4455;  // the detail frame's left edge
constexpr DWORD kHeading = SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | SS_NOTIFY | WS_BORDER;  // notify: the hot key's tip
constexpr DWORD kText = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSmall = BS_PUSHBUTTON;

constexpr int Id(frmPop::Row row) { return frmPop::IdOf(row); }

// At x = 3735 and 735 wide the buttons would cross both frames' lines; they
// fill the gap between the frames instead.
constexpr int kButtonX = 3750, kButtonW = 705, kButtonH = 375;

// In the order of frmPop::Row.
constexpr ControlSpec kLayout[] = {
    {L"BUTTON", L"ページ", BS_GROUPBOX, 0, 0, 1125, 4455, Id(frmPop::kFraPage)},
    {L"LISTBOX", L"", kListStyle, 120, 240, 885, 1530, Id(frmPop::kLstPage)},
    {L"BUTTON", L"&Add", kButton, 120, 1830, 885, 240, Id(frmPop::kCmdPgAdd)},
    {L"BUTTON", L"&Delete", kButton, 120, 2070, 885, 240, Id(frmPop::kCmdPgDel)},
    {L"BUTTON", L"&Import", BS_AUTOCHECKBOX | BS_PUSHLIKE, 120, 2385, 885, 285, Id(frmPop::kChkPgImp)},
    {L"BUTTON", L"↑", kButton, 120, 2700, 885, 240, Id(frmPop::kCmdPg8)},
    {L"BUTTON", L"↓", kButton, 120, 2940, 885, 240, Id(frmPop::kCmdPg2)},
    {L"BUTTON", L"", kEdgeButton, 435, 3285, 255, 180, Id(frmPop::kChkLoc0)},
    {L"BUTTON", L"", kEdgeButton, 120, 3435, 255, 180, Id(frmPop::kChkLoc2)},
    {L"BUTTON", L"", kEdgeButton, 750, 3435, 255, 180, Id(frmPop::kChkLoc3)},
    {L"BUTTON", L"", kEdgeButton, 435, 3585, 255, 180, Id(frmPop::kChkLoc1)},
    {L"STATIC", L"0", kLabel, 135, 3285, 240, 150, Id(frmPop::kLbl8)},
    {L"STATIC", L"100", kLabel, 765, 3615, 300, 180, Id(frmPop::kLbl9)},
    {L"STATIC", L"Locate[%]", kLabel | SS_NOTIFY, 120, 3825, 885, 240, Id(frmPop::kLbl7)},  // notify: its tip
    {L"EDIT", L"0", kField, 105, 4080, 450, 285, Id(frmPop::kTxtPage0)},
    {L"EDIT", L"100", kField, 570, 4080, 450, 285, Id(frmPop::kTxtPage1)},
    {L"BUTTON", L"登録アイテム", BS_GROUPBOX, 1095, 0, 2655, 4455, Id(frmPop::kFraItem)},
    {L"LISTBOX", L"", kListStyle, 1215, 240, 2415, 4110, Id(frmPop::kLstItem)},
    {L"STATIC", L"None", SS_CENTER | SS_NOPREFIX, kButtonX, 240, 615, 255, Id(frmPop::kLblNum)},
    {L"BUTTON", L"&New", kButton, kButtonX, 600, kButtonW, kButtonH, Id(frmPop::kCmd4)},
    {L"BUTTON", L"&Remove", kButton, kButtonX, 960, kButtonW, kButtonH, Id(frmPop::kCmd6)},
    {L"BUTTON", L"&Scan", kButton, kButtonX, 1440, kButtonW, kButtonH, Id(frmPop::kCmdScan)},
    {L"BUTTON", L"Ba&tch", kButton, kButtonX, 1920, kButtonW, kButtonH, Id(frmPop::kCmdBatch)},
    {L"BUTTON", L"↑", kButton, kButtonX, 2400, kButtonW, kButtonH, Id(frmPop::kCmd8)},
    {L"BUTTON", L"↓", kButton, kButtonX, 2760, kButtonW, kButtonH, Id(frmPop::kCmd2)},
    {L"BUTTON", L"&Bar", kButton, kButtonX, 3120, kButtonW, kButtonH, Id(frmPop::kCmd5)},
    {L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kButtonX, 3600, kButtonW, kButtonH, IDOK},
    {L"BUTTON", L"&Cancel", kButton, kButtonX, 3960, kButtonW, kButtonH, IDCANCEL},
    // The selected item's fields go into this frame.
    {L"BUTTON", L"アイテム情報", BS_GROUPBOX, 4455, 0, 2655, 4455, Id(frmPop::kFraItem2)},
    {L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_SUNKEN, 0, 4485, 7110, 285, Id(frmPop::kLblInfo)},
    // The detail frame, at (4455,0). The path heading leaves room for the
    // convert button that sits on its right end.
    {L"STATIC", L" タイトル", kHeading, kDx + 120, 240, 2430, 240, Id(frmPop::kLbl0)},
    {L"STATIC", L" パス", kHeading, kDx + 120, 810, 2190, 240, Id(frmPop::kLbl1)},
    {L"STATIC", L" 作業フォルダ", kHeading, kDx + 120, 1380, 2430, 240, Id(frmPop::kLbl2)},
    {L"STATIC", L" コマンドライン引数", kHeading, kDx + 120, 1950, 2430, 240, Id(frmPop::kLbl3)},
    {L"STATIC", L" ホットキー", kHeading, kDx + 120, 2520, 2430, 240, Id(frmPop::kLbl4)},
    {L"STATIC", L" ｳｨﾝﾄﾞｳｻｲｽﾞ    / 優先度", kHeading, kDx + 120, 3090, 2430, 240, Id(frmPop::kLbl5)},
    {L"STATIC", L" アイコン指定", kHeading, kDx + 120, 3690, 2430, 240, Id(frmPop::kLbl6)},
    {L"EDIT", L"", kText, kDx + 120, 480, 2100, 285, Id(frmPop::kTxtData0)},
    {L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, kDx + 120, 1050, 2100, 3000,
     Id(frmPop::kCmbPath)},
    {L"EDIT", L"", kText, kDx + 120, 1620, 2100, 285, Id(frmPop::kTxtData1)},
    {L"EDIT", L"", kText, kDx + 120, 2190, 2100, 285, Id(frmPop::kTxtData2)},
    {L"EDIT", L"", kText, kDx + 120, 2760, 2430, 285, Id(frmPop::kTxtKeyCfg)},
    {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kDx + 120, 3330, 1455, 1200, Id(frmPop::kCmbWin0)},
    {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kDx + 1530, 3330, 1020, 1200, Id(frmPop::kCmbWin1)},
    {L"STATIC", L"", SS_ICON | SS_CENTERIMAGE | SS_SUNKEN, kDx + 120, 3930, 285, 285, Id(frmPop::kPicIco)},
    {L"EDIT", L"既定", kText | ES_READONLY, kDx + 405, 3930, 1815, 285, Id(frmPop::kTxtData3)},
    {L"SCROLLBAR", L"", SBS_HORZ, kDx + 120, 4215, 2430, 150, Id(frmPop::kHscIco)},
    {L"BUTTON", L"", kSmall, kDx + 2280, 480, 120, 195, Id(frmPop::kCmdPath0)},
    {L"BUTTON", L"", kSmall, kDx + 2400, 570, 150, 195, Id(frmPop::kCmdPath1)},
    {L"BUTTON", L"", kSmall, kDx + 2280, 1050, 120, 195, Id(frmPop::kCmdPath2)},
    {L"BUTTON", L"", kSmall, kDx + 2280, 1620, 120, 195, Id(frmPop::kCmdPath3)},
    {L"BUTTON", L"", kSmall, kDx + 2400, 1710, 150, 195, Id(frmPop::kCmdPath4)},
    {L"BUTTON", L"...", kSmall, kDx + 2280, 2190, 270, 285, Id(frmPop::kCmdPath5)},
    {L"BUTTON", L"", kSmall, kDx + 2400, 1140, 150, 195, Id(frmPop::kCmdPath6)},
    {L"BUTTON", L"", kSmall, kDx + 2400, 4020, 150, 195, Id(frmPop::kCmdPath7)},
    {L"BUTTON", L"", kSmall, kDx + 2280, 3930, 120, 195, Id(frmPop::kCmdPath8)},
    {L"BUTTON", L"", kSmall, kDx + 2340, 855, 210, 180, Id(frmPop::kCmdPath9)},
};
static_assert(std::size(kLayout) == frmPop::kRowCount);
static_assert(frmPop::IdOf(frmPop::kCmdPath9) <= kIdsPop.last);
static_assert(frmPop::kMnuCancel <= kIdsPopMenu.last);

struct Tip {
  frmPop::Row row;
  const wchar_t* text;
};
constexpr Tip kTips[] = {
    {frmPop::kLstPage, L"変更されたページにはチェックが入る"},
    {frmPop::kCmdPgAdd, L"ページの追加"},
    {frmPop::kCmdPgDel, L"選択ページの削除"},
    {frmPop::kChkPgImp, L"アイテムの一括登録"},
    {frmPop::kCmdPg8, L"上に移動"},
    {frmPop::kCmdPg2, L"下に移動"},
    {frmPop::kChkLoc0, L"上端に表示"},
    {frmPop::kChkLoc2, L"左端に表示"},
    {frmPop::kChkLoc3, L"右端に表示"},
    {frmPop::kChkLoc1, L"下端に表示"},
    {frmPop::kLbl7, L"表示位置"},
    {frmPop::kTxtPage0, L"左/上側"},
    {frmPop::kTxtPage1, L"右/下側"},
    {frmPop::kCmd4, L"新規アイテムの登録"},
    {frmPop::kCmd6, L"選択アイテムの削除"},
    {frmPop::kCmdScan, L"無効なアイテムの検索"},
    {frmPop::kCmdBatch, L"バッチ処理項目の編集"},
    {frmPop::kCmd8, L"上に移動"},
    {frmPop::kCmd2, L"下に移動"},
    {frmPop::kCmd5, L"区切り線の追加"},
    {frmPop::kCmdOK, L"変更の保存反映"},
    {frmPop::kCmdCancel, L"変更のキャンセル"},
    {frmPop::kCmdPath0, L"拡張子の削除"},
    {frmPop::kCmdPath1, L"フォルダ名を適用"},
    {frmPop::kCmdPath2, L"ファイルの参照"},
    {frmPop::kCmdPath6, L"フォルダの参照"},
    {frmPop::kCmdPath9, L"絶対パス⇔相対パス"},
    {frmPop::kCmdPath3, L"参照"},
    {frmPop::kCmdPath4, L"パスに準ずる"},
    {frmPop::kCmdPath5, L"参照"},
    {frmPop::kCmdPath8, L"参照"},
    {frmPop::kCmdPath7, L"既定のアイコンを使用"},
};

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// The dialog's face, or the nearest Japanese UI font the system has.
std::wstring JapaneseFace(HDC dc) {
  static const wchar_t* const kFaces[] = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"MS UI Gothic", L"Meiryo UI",
                                          L"Yu Gothic UI", L"IPAPGothic", L"IPAGothic"};
  for (const wchar_t* face : kFaces) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    if (found) return face;
  }
  return L"";
}

HFONT MakeFont(int tenthsOfPoint, int dpi) {
  static const std::wstring face = [] {
    WindowDc screen(nullptr);
    return JapaneseFace(screen.get());
  }();
  if (face.empty()) return nullptr;
  LOGFONTW font{};
  font.lfHeight = -MulDiv(tenthsOfPoint, dpi, 720);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

frmPop::~frmPop() {
  if (m_tips) DestroyWindow(m_tips);
}

std::span<const ControlSpec> frmPop::Layout() const { return kLayout; }

HWND frmPop::chkLoc(int i) const {
  static constexpr Row kRows[] = {kChkLoc0, kChkLoc1, kChkLoc2, kChkLoc3};
  return (i >= 0 && i < 4) ? Control(kRows[i]) : nullptr;
}

void frmPop::Attach(core::PageEditor& editor, std::function<void()> reload) {
  m_editor = &editor;
  m_reload = std::move(reload);
  editor.SetView(this);
}

void frmPop::OnLoaded() {
  ApplyFonts();
  for (Row list : {kLstPage, kLstItem})
    SetWindowSubclass(Control(list), ListProc, kListSubclass, reinterpret_cast<DWORD_PTR>(this));
  for (int i = 0; i < 2; ++i) {
    SendMessageW(txtPage(i), EM_LIMITTEXT, 3, 0);
    SendMessageW(txtPage(i), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    SetWindowSubclass(txtPage(i), PlacementProc, kPlacementSubclass, reinterpret_cast<DWORD_PTR>(this));
  }
  SetSingleLine(Control(kCmd6));
  DragAcceptFiles(lstItem(), TRUE);
  DragAcceptFiles(Hwnd(), TRUE);
  // The form's icon is the program's, as the options dialog has it.
  SendMessageW(Hwnd(), WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))));
  for (int i = 0; i < 4; ++i) SendMessageW(chkLoc(i), BM_SETCHECK, BST_CHECKED, 0);
  m_dragPointer = LoadCursorW(nullptr, IDC_UPARROW);
  AddTooltips();
  LoadDetail();
  // Made when first shown: it shows what the editor holds now.
  ShowPageList();
  ShowEntry(false);
}

void frmPop::ApplyFonts() {
  m_font.reset(MakeFont(98, m_dpi));
  m_smallFont.reset(MakeFont(60, m_dpi));
  HFONT font = m_font ? m_font.get() : DialogFontAt(m_dpi);
  for (size_t row = 0; row < kRowCount; ++row) {
    const bool small = (row == kLbl8 || row == kLbl9) && m_smallFont;
    SendMessageW(Control(row), WM_SETFONT, reinterpret_cast<WPARAM>(small ? m_smallFont.get() : font), TRUE);
  }
  for (Row list : {kLstPage, kLstItem})
    if (Control(list)) SendMessageW(Control(list), LB_SETITEMHEIGHT, 0, LineHeight());
}

int frmPop::LineHeight() const {
  HFONT font = m_font ? m_font.get() : DialogFontAt(m_dpi);
  WindowDc dc(Hwnd());
  if (!dc) return MulDiv(16, m_dpi, 96);
  SelectScope select(dc.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + MulDiv(2, m_dpi, 96);
}

void frmPop::AddTooltips() {
  // The tool tips' window class comes with the common controls.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  if (!m_tips) return;
  for (const Tip& tip : kTips) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(Control(tip.row));
    tool.lpszText = const_cast<wchar_t*>(tip.text);
    SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

LRESULT frmPop::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:  // the close box cancels; hidden, nothing does
      if (Visible()) Cancel();
      return 0;
    case WM_DESTROY:
      m_tips = nullptr;  // owned by the form: gone with it
      EndDrag();
      break;
    case WM_DPICHANGED: {
      const LRESULT result = Form::OnMessage(message, wParam, lParam);
      ApplyFonts();
      return result;
    }
    default: break;
  }
  return Form::OnMessage(message, wParam, lParam);
}

bool frmPop::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) != Control(kHscIco)) return false;
      IconScrolled(LOWORD(wParam));
      result = 0;
      return true;
    case WM_ACTIVATE:
      // Every activation starts again from Cancel, as the dialog always has.
      if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam)) return false;
      SetFocus(Control(kCmdCancel));
      result = 0;
      return true;
    case WM_DROPFILES: {
      // Onto the item list's frame.
      POINT at{};
      DragQueryPoint(reinterpret_cast<HDROP>(wParam), &at);
      RECT frame{};
      GetWindowRect(Control(kFraItem), &frame);
      MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&frame), 2);
      if (DropOnField(reinterpret_cast<HDROP>(wParam), at)) return true;
      if (PtInRect(&frame, at))
        DropOnList(reinterpret_cast<HDROP>(wParam));
      else
        DragFinish(reinterpret_cast<HDROP>(wParam));
      return true;
    }
    default: return false;
  }
}

bool frmPop::OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item->CtlType != ODT_LISTBOX) return false;
  item->itemHeight = static_cast<UINT>(LineHeight());
  return true;
}

bool frmPop::OnDrawItem(const DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_LISTBOX) return false;
  if (item->itemID == static_cast<UINT>(-1)) return true;
  HDC dc = item->hDC;
  const bool enabled = IsWindowEnabled(item->hwndItem);
  const bool selected = (item->itemState & ODS_SELECTED) && enabled;
  RECT row = item->rcItem;
  const int height = row.bottom - row.top;
  RECT box{row.left + 1, row.top + 1, row.left + height - 1, row.bottom - 1};
  FillRect(dc, &row, GetSysColorBrush(COLOR_WINDOW));
  UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
  if (item->itemData) state |= DFCS_CHECKED;
  if (!enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &box, DFC_BUTTON, state);

  RECT text{box.right + 2, row.top, row.right, row.bottom};
  const int length = static_cast<int>(SendMessageW(item->hwndItem, LB_GETTEXTLEN, item->itemID, 0));
  std::wstring caption(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
  if (length > 0) {
    SendMessageW(item->hwndItem, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(caption.data()));
    caption.resize(static_cast<size_t>(length));
  } else {
    caption.clear();
  }
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  RECT mark{text.left, text.top, std::min<LONG>(text.right, text.left + extent.cx + 4), text.bottom};
  if (selected) FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  text.left += 2;
  // A separator's hyphens run to the edge; a long title ends in an ellipsis.
  const UINT ellipsis = caption == core::kSeparatorLine ? 0 : DT_END_ELLIPSIS;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ellipsis);
  if ((item->itemState & ODS_FOCUS) && enabled) DrawFocusRect(dc, &mark);
  return true;
}

// ---- what the user does

bool frmPop::OnCommand(int id, int code, HWND) {
  if (!m_editor) return false;
  if (id >= kIdsPopMenu.first && id <= kIdsPopMenu.last) {
    RunMenu(id);
    return true;
  }
  if (id == IDOK || id == IDCANCEL) {
    if (code == BN_CLICKED) id == IDOK ? Ok() : Cancel();
    return true;
  }
  const int row = id - kIdsPop.first;
  if (row >= static_cast<int>(kLbl0) && row < static_cast<int>(kRowCount))
    return OnDetailCommand(static_cast<size_t>(row), code);
  switch (row) {
    case kLstPage:
      if (code == LBN_SELCHANGE && !m_busy) SelectPageEntry();
      return true;
    case kLstItem:
      if (code == LBN_SELCHANGE && !m_busy) {
        m_editor->SelectLine(static_cast<int>(SendMessageW(lstItem(), LB_GETCURSEL, 0, 0)));
        ShowItem();
      }
      return true;
    case kCmdPgAdd: m_editor->AddPage(); return true;
    case kCmdPgDel: m_editor->DeletePage(); return true;
    case kCmdPg8: m_editor->MovePage(true); return true;
    case kCmdPg2: m_editor->MovePage(false); return true;
    case kChkLoc0:
    case kChkLoc1:
    case kChkLoc2:
    case kChkLoc3:
      if (code == BN_CLICKED && !m_busy) {
        int mask = 0;
        for (int i = 0; i < 4; ++i)
          if (SendMessageW(chkLoc(i), BM_GETCHECK, 0, 0) == BST_CHECKED) mask |= 1 << i;
        m_editor->LocateChanged(mask);
      }
      return true;
    case kTxtPage0:
    case kTxtPage1: {
      HWND field = Control(static_cast<size_t>(row));
      if (code == EN_SETFOCUS) {
        PostMessageW(field, EM_SETSEL, 0, -1);  // after the click that focused it
      } else if (code == EN_CHANGE && !m_busy) {
        if (auto replacement = m_editor->PlacementChanged(row == kTxtPage0 ? 0 : 1, WindowText(field)))
          SetWindowTextW(field, replacement->c_str());
      }
      return true;
    }
    case kCmd4: m_editor->NewItem(); return true;
    case kCmd6: m_editor->Remove(); return true;
    case kCmd8: m_editor->MoveItem(true); return true;
    case kCmd2: m_editor->MoveItem(false); return true;
    case kCmd5: m_editor->AddBar(); return true;
    case kCmdScan:
      if (code == BN_CLICKED && files && dialogs)
        core::ScanItems(m_editor->Model(), programFolder, *files, *dialogs, *this);
      return true;
    case kChkPgImp:
      if (code == BN_CLICKED && !m_busy && SendMessageW(Control(kChkPgImp), BM_GETCHECK, 0, 0) == BST_CHECKED)
        Import();
      return true;
    case kCmdBatch:
      if (code == BN_CLICKED && openBatch) openBatch(m_editor->SelectedPage() >= 0, WindowText(cmbPath()));
      return true;
    default: return false;
  }
}

void frmPop::Import() {
  if (importFolder) importFolder();
  // The imported items appear, on a page the import may have added.
  ShowPageList();
  m_editor->SelectEntry(m_editor->SelectedEntry());
  m_busy = true;
  SendMessageW(Control(kChkPgImp), BM_SETCHECK, BST_UNCHECKED, 0);
  m_busy = false;
}

void frmPop::SelectItem(int page, int line) {
  m_editor->SelectEntry(page + 1);
  m_editor->SelectLine(line);
  ShowEntry(false);
  ShowItem();
}

void frmPop::FocusField(core::ItemField field) {
  switch (field) {
    case core::ItemField::Title: SetFocus(txtData(0)); break;
    case core::ItemField::Path: SetFocus(cmbPath()); break;
    case core::ItemField::Arguments: SetFocus(txtData(2)); break;
  }
}

void frmPop::RunMenu(int id) {
  if (!m_editor) return;
  EndDrag();
  switch (id) {
    case kMnuNew: m_editor->InsertHere(false); break;
    case kMnuBar: m_editor->InsertHere(true); break;
    case kMnuCut: m_editor->Cut(); break;
    case kMnuCopy: m_editor->Copy(); break;
    case kMnuPaste: m_editor->Paste(); break;
    case kMnuFind: m_editor->Find(); break;
    default: break;
  }
}

void frmPop::Cancel() {
  EndDrag();
  if (m_reload) m_reload();
}

void frmPop::SelectPageEntry() {
  m_editor->SelectEntry(static_cast<int>(SendMessageW(lstPage(), LB_GETCURSEL, 0, 0)));
}

int frmPop::LineUnder(HWND list, LPARAM point) const {
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, point);
  if (HIWORD(hit)) return -1;  // outside the lines
  return static_cast<int>(LOWORD(hit));
}

bool frmPop::OnCheckBox(HWND list, LPARAM point) const {
  if (!IsWindowEnabled(list)) return false;
  const int line = LineUnder(list, point);
  if (line < 0) return false;
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  return GET_X_LPARAM(point) < height;
}

void frmPop::ToggleMark(HWND list, int line) {
  if (line < 0 || line >= static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0))) return;
  const bool checked = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(line), 0) == 0;
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line), checked ? 1 : 0);
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&row));
  InvalidateRect(list, &row, FALSE);
  if (list == lstPage())
    m_editor->SetMark(line, checked);
  else if (!m_editor->BossSelected())
    m_editor->SetChk(line, checked);
}

void frmPop::EndDrag() {
  m_dragSource = -1;
  if (m_dragCursor) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  m_dragCursor = false;
}

LRESULT CALLBACK frmPop::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) noexcept {
  try {
    bool handled = false;
    const LRESULT result = reinterpret_cast<frmPop*>(data)->OnListMessage(hwnd, message, wParam, lParam, handled);
    if (handled) return result;
  } catch (...) {
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ListProc, kListSubclass);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT frmPop::OnListMessage(HWND list, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (!m_editor) return 0;
  const bool items = list == lstItem();
  const bool page = items && !m_editor->BossSelected() && m_editor->SelectedPage() >= 0;
  switch (message) {
    case WM_LBUTTONDOWN: {
      const int line = LineUnder(list, lParam);
      if (OnCheckBox(list, lParam)) ToggleMark(list, line);
      if (page) m_dragSource = line;
      break;
    }
    case WM_LBUTTONDBLCLK:
      if (OnCheckBox(list, lParam)) ToggleMark(list, LineUnder(list, lParam));
      break;
    case WM_CHAR:
      if (wParam == L' ') {
        ToggleMark(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
        handled = true;
      }
      break;
    case WM_MOUSEMOVE:
      if (items && m_dragSource >= 0 && (wParam & MK_LBUTTON)) {
        handled = true;
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        RECT client{};
        GetClientRect(list, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_dragCursor = selected != m_dragSource && PtInRect(&client, at);
        SetCursor(m_dragCursor ? m_dragPointer : LoadCursorW(nullptr, IDC_ARROW));
        if (selected != m_editor->SelectedLine()) {
          m_editor->SelectLine(selected);
          ShowItem();
        }
        return result;
      }
      break;
    case WM_SETCURSOR:
      if (items && m_dragCursor) {
        SetCursor(m_dragPointer);
        handled = true;
        return TRUE;
      }
      break;
    case WM_LBUTTONUP:
      if (items && m_dragCursor) {
        handled = true;
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        const int target = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        const int source = m_dragSource;
        EndDrag();
        m_editor->SelectLine(source);
        m_editor->Drag(source, target);
        // A drag that moved nothing leaves the source selected.
        if (SendMessageW(list, LB_GETCURSEL, 0, 0) != m_editor->SelectedLine()) {
          SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_editor->SelectedLine()), 0);
          ShowItem();
        }
        return result;
      }
      if (items) EndDrag();
      break;
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
      if (items && message == WM_KILLFOCUS) EndDrag();
      break;
    case WM_RBUTTONDOWN:
      if (page) {
        const int line = LineUnder(list, lParam);
        if (line >= 0) {
          SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
          m_editor->SelectLine(line);
          ShowItem();
        }
        handled = true;
        return 0;
      }
      break;
    case WM_RBUTTONUP:
      if (page) {
        handled = true;
        HMENU menu = CreatePopupMenu();
        if (!menu) return 0;
        AppendMenuW(menu, MF_STRING, kMnuNew, L"ここに新規作成\tCtrl+N");
        AppendMenuW(menu, MF_STRING, kMnuBar, L"区切り線の挿入\tCtrl+B");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kMnuCut, L"切り取り\tCtrl+X");
        AppendMenuW(menu, MF_STRING, kMnuCopy, L"コピー\tCtrl+C");
        AppendMenuW(menu, MF_STRING | (m_editor->ClipboardHolds() ? 0 : MF_GRAYED), kMnuPaste, L"貼り付け\tCtrl+V");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kMnuFind, L"アイテム検索\tCtrl+F");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kMnuCancel, L"キャンセル");
        POINT at{};
        GetCursorPos(&at);
        SetForegroundWindow(Hwnd());
        const int chosen = static_cast<int>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, Hwnd(), nullptr));
        PostMessageW(Hwnd(), WM_NULL, 0, 0);
        DestroyMenu(menu);
        if (chosen) RunMenu(chosen);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (items && CtrlDown()) {
        int id = 0;
        switch (wParam) {
          case 'B': id = kMnuBar; break;
          case 'C': id = kMnuCopy; break;
          case 'F': id = kMnuFind; break;
          case 'N': id = kMnuNew; break;
          case 'V': id = kMnuPaste; break;
          case 'X': id = kMnuCut; break;
          default: break;
        }
        if (id) {
          handled = true;
          RunMenu(id);
          SetFocus(list);
          return 0;
        }
        SetFocus(list);
      }
      break;
    case WM_DROPFILES:
      if (items) {
        handled = true;
        DropOnList(reinterpret_cast<HDROP>(wParam));
        return 0;
      }
      break;
    default: break;
  }
  return 0;
}

LRESULT CALLBACK frmPop::PlacementProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) noexcept {
  try {
    auto* self = reinterpret_cast<frmPop*>(data);
    if (message == WM_CHAR && self->m_editor && !self->m_editor->PlacementKey(static_cast<wchar_t>(wParam)))
      return 0;
  } catch (...) {
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, PlacementProc, kPlacementSubclass);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void frmPop::DropOnList(HDROP drop) {
  std::vector<std::wstring> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    if (!name.empty()) paths.push_back(std::move(name));
  }
  DragFinish(drop);
  if (m_editor) m_editor->DropFiles(paths);
}

// ---- what the editor shows

void frmPop::ShowPageList() {
  HWND list = lstPage();
  if (!list || !m_editor) return;
  const core::PageList& pages = m_editor->Model().List;
  m_busy = true;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (size_t k = 0; k < pages.entries.size(); ++k) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pages.entries[k].c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), k < pages.marks.size() && pages.marks[k]);
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(pages.selected), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  m_busy = false;
}

void frmPop::ShowMarks() {
  HWND list = lstPage();
  if (!list || !m_editor) return;
  const core::PageList& pages = m_editor->Model().List;
  if (static_cast<size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0)) != pages.entries.size()) {
    ShowPageList();
    return;
  }
  for (size_t k = 0; k < pages.marks.size(); ++k)
    SendMessageW(list, LB_SETITEMDATA, k, pages.marks[k] ? 1 : 0);
  InvalidateRect(list, nullptr, FALSE);
}

void frmPop::ShowEntry(bool keepScroll) {
  HWND list = lstItem();
  if (!list || !m_editor) return;
  m_busy = true;
  if (SendMessageW(lstPage(), LB_GETCURSEL, 0, 0) != m_editor->SelectedEntry())
    SendMessageW(lstPage(), LB_SETCURSEL, static_cast<WPARAM>(m_editor->SelectedEntry()), 0);
  const core::EntryView entry = m_editor->Entry();
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_INITSTORAGE, entry.lines.size(), entry.lines.size() * 32 * sizeof(wchar_t));
  for (const core::ItemLine& line : entry.lines) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.text.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), line.checked ? 1 : 0);
  }
  EnableWindow(list, !entry.boss && !entry.none);
  if (!entry.none) {
    SetWindowTextW(txtPage(0), std::to_wstring(entry.left).c_str());
    SetWindowTextW(txtPage(1), std::to_wstring(entry.right).c_str());
    for (int i = 0; i < 4; ++i)
      SendMessageW(chkLoc(i), BM_SETCHECK, (entry.locate >> i) & 1 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_editor->SelectedLine()), 0);
  const std::wstring newCaption = m_editor->NewCaption();
  if (WindowText(Control(kCmd4)) != newCaption) SetWindowTextW(Control(kCmd4), newCaption.c_str());
  if (keepScroll) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  m_busy = false;
  ShowItem();
}

void frmPop::ShowSwappedLines(int upper, bool movedUp) {
  HWND list = lstItem();
  if (!list || !m_editor) return;
  m_busy = true;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  for (int line : {upper, upper + 1}) {
    const core::ItemLine shown = m_editor->LineOf(line);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(shown.text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(line), shown.checked ? 1 : 0);
  }
  const int moved = m_editor->SelectedLine();
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(moved), 0);
  RECT client{};
  GetClientRect(list, &client);
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int rows = height > 0 ? (client.bottom - client.top) / height : 1;
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(core::TopLineAfterMove(static_cast<int>(top), rows, moved, movedUp)), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  m_busy = false;
  ShowItem();
}


void frmPop::FocusList() { SetFocus(lstItem()); }

bool frmPop::BrowseKeysHeld() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_RBUTTON) < 0; }

void frmPop::BrowsePath() {
  EndDrag();
  const std::wstring chosen =
      OpenFileDialog(L"ファイルの参照", core::DialogFilter(filterText ? filterText() : std::wstring()), Hwnd());
  if (chosen.empty()) return;
  ApplyBrowsed(Relative(chosen));
  if (pathBrowsed) pathBrowsed(chosen);
}

}  // namespace win
