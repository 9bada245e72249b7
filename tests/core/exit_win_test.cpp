#include <gtest/gtest.h>

#include "core/exec/exit_win.h"
#include "support/exec_fakes.h"

using namespace core;
using namespace testing_support;

namespace {

const std::wstring kInvalid = L"終了方法の指定が不正です。";

}  // namespace

TEST(ExitWin, EachCodeEndsTheSessionWithTheFlagsOfItsPlatform) {
  struct Case {
    int code;
    int nt, nine;  // flags; -1: an invalid code
  } cases[] = {
      {0, 8, 1},  {1, 2, 2},  {2, 0, 0}, {3, -1, -1}, {4, 0x18, 5}, {5, 0x12, 6},
      {6, 0x10, 4}, {7, -1, -1}, {-1, -1, -1}, {10, -1, -1},
  };
  for (const auto& c : cases) {
    for (const bool nt : {true, false}) {
      EventLog log;
      RecordingSession session{log};
      RecordingDialogs dialogs;
      ExitWin(c.code, nt, session, dialogs, L"Tovrel Ver.3.35");
      const int flags = nt ? c.nt : c.nine;
      std::vector<std::wstring> expected;
      if (flags >= 0) {
        if (nt) expected.push_back(L"privilege SeShutdownPrivilege");  // 9x has no privileges
        expected.push_back(L"end session " + std::to_wstring(flags));
        EXPECT_TRUE(dialogs.shown.empty());
      } else {
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.code;
        EXPECT_EQ(dialogs.shown[0].text, kInvalid);
        EXPECT_EQ(dialogs.shown[0].caption, L"終了関連エラー");
        EXPECT_EQ(dialogs.shown[0].style, kMbOk | kMbIconExclamation);
      }
      EXPECT_EQ(log.lines, expected) << c.code << (nt ? " NT" : " 9x");
    }
  }
}

TEST(ExitWin, WithoutTheShutdownPrivilegeTheSessionStays) {
  EventLog log;
  RecordingSession session{log};
  session.privilegeGranted = false;
  RecordingDialogs dialogs;
  ExitWin(0, true, session, dialogs, L"Tovrel Ver.3.35");
  EXPECT_EQ(log.lines, (std::vector<std::wstring>{L"privilege SeShutdownPrivilege"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, L"SE_SHUTDOWN_NAME特権が設定出来ませんでした。");
  EXPECT_EQ(dialogs.shown[0].caption, L"Tovrel Ver.3.35");
  EXPECT_EQ(dialogs.shown[0].style, kMbOk);
}
