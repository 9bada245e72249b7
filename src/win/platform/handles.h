// Owners for system handles: every handle the program takes is given back by
// the destructor of the object that holds it.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

template <typename Traits>
class Unique {
 public:
  using Type = typename Traits::Type;

  Unique() noexcept = default;
  explicit Unique(Type value) noexcept : m_value(value) {}
  ~Unique() { reset(); }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : m_value(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Type get() const noexcept { return m_value; }
  explicit operator bool() const noexcept { return m_value != Traits::Invalid(); }
  Type release() noexcept { return std::exchange(m_value, Traits::Invalid()); }
  void reset(Type value = Traits::Invalid()) noexcept {
    const Type old = std::exchange(m_value, value);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // For functions that hand out a handle through a pointer.
  Type* put() noexcept {
    reset();
    return &m_value;
  }

 private:
  Type m_value = Traits::Invalid();
};

struct FileHandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Type value) noexcept { CloseHandle(value); }
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { CloseHandle(value); }
};

template <typename T>
struct GdiObjectTraits {
  using Type = T;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { DeleteObject(value); }
};

struct MenuTraits {
  using Type = HMENU;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { DestroyMenu(value); }
};

struct IconTraits {
  using Type = HICON;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { DestroyIcon(value); }
};

struct AtomTraits {
  using Type = ATOM;
  static Type Invalid() noexcept { return 0; }
  static void Close(Type value) noexcept { GlobalDeleteAtom(value); }
};

struct HookTraits {
  using Type = HHOOK;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type value) noexcept { UnhookWindowsHookEx(value); }
};

// A file handle (invalid is INVALID_HANDLE_VALUE).
using UniqueHandle = Unique<FileHandleTraits>;
// A process, thread, mutex or event handle (invalid is null).
using UniqueKernelHandle = Unique<KernelHandleTraits>;
using UniqueHmenu = Unique<MenuTraits>;
using UniqueHicon = Unique<IconTraits>;
using UniqueHbrush = Unique<GdiObjectTraits<HBRUSH>>;
using UniqueHrgn = Unique<GdiObjectTraits<HRGN>>;
using UniqueHfont = Unique<GdiObjectTraits<HFONT>>;
using UniqueHbitmap = Unique<GdiObjectTraits<HBITMAP>>;
using UniqueAtom = Unique<AtomTraits>;
using UniqueHook = Unique<HookTraits>;

}  // namespace win
