// The DLLs only the dialogs and a few options need (the common controls and
// dialogs, the mixer, the picture loader) are loaded at the first call into
// them instead of at start-up: imported as usual, they cost the resident
// program about 5 MB of working set before any of them is used. GNU ld has no
// delay-load of its own (dlltool's delay libraries do not link for i686), so
// this file stands in for the import libraries: it defines the import slots
// the calls go through, or, for the functions the headers declare without
// dllimport, the functions themselves. Each binds at its first call.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <olectl.h>

namespace {

// Loaded once and kept for the whole run.
FARPROC Resolve(const wchar_t* dll, const char* name) {
  HMODULE module = GetModuleHandleW(dll);
  if (!module) module = LoadLibraryW(dll);
  return module ? GetProcAddress(module, name) : nullptr;
}

FARPROC CommonControl(const char* name) { return Resolve(L"comctl32.dll", name); }

template <typename F>
F Bound(FARPROC address) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(address));
}

}  // namespace

// The import slot's name as the compiler refers to it.
#if defined(_WIN64)
#define TOVREL_IMPORT_SLOT(name, bytes) "__imp_" #name
#else
#define TOVREL_IMPORT_SLOT(name, bytes) "__imp__" #name "@" #bytes
#endif

// A function declared dllimport: its slot starts at a stub that binds the
// real function and calls it; `failed` is what a missing DLL answers.
#define TOVREL_LATE_SLOT(dll, ret, failed, name, bytes, params, args)                                     \
  extern "C" ret WINAPI Late_##name params;                                                               \
  extern "C" decltype(&Late_##name) late_slot_##name __asm__(TOVREL_IMPORT_SLOT(name, bytes));           \
  decltype(&Late_##name) late_slot_##name = &Late_##name;                                                 \
  extern "C" ret WINAPI Late_##name params {                                                              \
    static const auto bound = Bound<decltype(&Late_##name)>(Resolve(dll, #name));                         \
    return bound ? bound args : failed;                                                                   \
  }

TOVREL_LATE_SLOT(L"comctl32.dll", BOOL, FALSE, InitCommonControlsEx, 4, (const INITCOMMONCONTROLSEX* a), (a))
TOVREL_LATE_SLOT(L"comdlg32.dll", BOOL, FALSE, GetOpenFileNameW, 4, (OPENFILENAMEW * a), (a))
TOVREL_LATE_SLOT(L"oleaut32.dll", HRESULT, E_FAIL, OleLoadPicture, 20,
                 (IStream * a, LONG b, BOOL c, REFIID d, void** e), (a, b, c, d, e))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerOpen, 20,
                 (HMIXER * a, UINT b, DWORD_PTR c, DWORD_PTR d, DWORD e), (a, b, c, d, e))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerClose, 4, (HMIXER a), (a))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerGetLineInfoW, 12,
                 (HMIXEROBJ a, MIXERLINEW* b, DWORD c), (a, b, c))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerGetLineControlsW, 12,
                 (HMIXEROBJ a, MIXERLINECONTROLSW* b, DWORD c), (a, b, c))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerGetControlDetailsW, 12,
                 (HMIXEROBJ a, MIXERCONTROLDETAILS* b, DWORD c), (a, b, c))
TOVREL_LATE_SLOT(L"winmm.dll", MMRESULT, MMSYSERR_ERROR, mixerSetControlDetails, 12,
                 (HMIXEROBJ a, MIXERCONTROLDETAILS* b, DWORD c), (a, b, c))

// Declared without dllimport: defined here, so the import library's own
// stubs (and with them the import) are never linked in.
extern "C" BOOL WINAPI SetWindowSubclass(HWND a, SUBCLASSPROC b, UINT_PTR c, DWORD_PTR d) {
  static const auto bound = Bound<decltype(&SetWindowSubclass)>(CommonControl("SetWindowSubclass"));
  return bound ? bound(a, b, c, d) : FALSE;
}

extern "C" BOOL WINAPI RemoveWindowSubclass(HWND a, SUBCLASSPROC b, UINT_PTR c) {
  static const auto bound = Bound<decltype(&RemoveWindowSubclass)>(CommonControl("RemoveWindowSubclass"));
  return bound ? bound(a, b, c) : FALSE;
}

extern "C" LRESULT WINAPI DefSubclassProc(HWND a, UINT b, WPARAM c, LPARAM d) {
  static const auto bound = Bound<decltype(&DefSubclassProc)>(CommonControl("DefSubclassProc"));
  return bound ? bound(a, b, c, d) : DefWindowProcW(a, b, c, d);
}
