/*
 * Tests SetResolution, ChangeDispMode, ListModes and DisplayModeList against a CommandMachine fake
 * holding seven display modes, reading results from its log. A mode change logs as "change <index>
 * flags <n>", a dialog as a message or input line, and a silent refusal as "beep". Each Run
 * discards earlier lines, makes one call and returns what it logged.
 */
#include <gtest/gtest.h>

#include "core/exec/display.h"
#include "core/exec/keys.h"
#include "support/exec_fakes.h"

using namespace core;
using testing_support::CommandMachine;
using testing_support::RecordingDialogs;

namespace {

using Log = std::vector<std::wstring>;

const std::wstring kTitle = L"Tovrel Ver.3.35";
const std::wstring kFormat = L"message ｺﾏﾝﾄﾞﾗｲﾝ引数の書式が不正です。 | 解像度の変更エラー | 48";
const std::wstring kUnsupported = L"message 書式エラー、あるいはモニタが対応していません。 | 解像度の変更エラー | 48";

// Indexes 4 and 5 are the same 1024 x 768 32-bit mode, so a lookup finding index 4 shows the first
// match wins.
struct DisplayFixture : ::testing::Test {
  CommandMachine fake;
  RecordingDialogs dialogs{&fake.log};
  DisplayFixture() {
    fake.modes = {{640, 480, 8},   {800, 600, 16},  {800, 600, 32},   {1024, 768, 16},
                  {1024, 768, 32}, {1024, 768, 32}, {1280, 1024, 32}};  // 4 and 5: two refresh rates
  }
  Log Run(const std::wstring& argument, bool noMessage = false) {
    fake.log.Take();
    SetResolution(argument, DisplayCommandPorts{fake, dialogs, fake}, noMessage, kTitle);
    return fake.log.Take();
  }
};

}  // namespace

// A missing depth is taken from the current one, 32 here, so ",,32" changes nothing and
// "1280,1024" finds index 6. A missing height comes from the size table, so "800,," finds index 2,
// while "640,," fails because 640 x 480 is listed only at 8 bit. With noMessage, a missing mode or
// too few pieces only beeps, but text that is not a number is still reported.
TEST_F(DisplayFixture, EachArgumentFormFindsTheFirstListedModeOrSaysWhyNot) {
  struct Case {
    const wchar_t* argument;
    bool noMessage;
    Log expected;
  } cases[] = {
      {L"1024,768,32", false, {L"change 4 flags 0"}},
      {L"1024,768,32,60", false, {L"change 4 flags 0"}},  // further pieces ignored
      {L"1280,1024", false, {L"change 6 flags 0"}},      // the current depth
      {L"800,,", false, {L"change 2 flags 0"}},          // the size table's height
      {L" 800 , 600 ,16", false, {L"change 1 flags 0"}},
      {L"640,,8", false, {L"change 0 flags 0"}},
      {L"1152,,", false, {kUnsupported}},  // the current height: no such mode
      {L"1152,,", true, {L"beep"}},
      {L"640,,", false, {kUnsupported}},  // 640 x 480 only at 8 bit
      {L",,16", false, {L"change 3 flags 0"}},
      {L",,32", false, {}},  // the depth it has already
      {L",,", false, {}},
      {L",600,", false, {kUnsupported}},
      {L"1024", false, {kFormat}},
      {L"1024", true, {L"beep"}},
      {L"", false, {kFormat}},
      {L"1024x768,", false, {kFormat}},
      {L"1024x768,", true, {kFormat}},  // a non-number is reported whatever NoMessage says
      {L"1024,768,32bit", true, {kFormat}},
      {L"1024, ,32", true, {kFormat}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.argument, c.noMessage), c.expected) << c.argument;
}

// Holding Shift turns the logged flags from 0 to 1.
TEST_F(DisplayFixture, ShiftHeldStoresTheChangeInTheRegistry) {
  fake.keysDown = {kVkShift};
  EXPECT_EQ(Run(L"1024,768,32"), (Log{L"change 4 flags 1"}));
}

TEST_F(DisplayFixture, AQuestionMarkAsksForTheMode) {
  const std::wstring asked =
      L"input 変更したい解像度を入力して下さい(Shift+OKでﾚｼﾞｽﾄﾘ更新)\r\r\t書式\t= \"Width,Height,bit\"\r\n\t  or\t= "
      L"\"Width,Height,\"\t(サイズのみ変更)\r\n\t  or\t= \",,bit\"\t\t\t(色数のみ変更) | 条件を指定して解像度の変更";
  dialogs.inputAnswer = L"800,600,16";
  EXPECT_EQ(Run(L"?"), (Log{asked, L"change 1 flags 0"}));
  // An empty or cancelled answer changes nothing and shows nothing more than the prompt.
  dialogs.inputAnswer = L"";
  EXPECT_EQ(Run(L"?"), (Log{asked}));
  dialogs.inputAnswer = std::nullopt;  // cancelled
  EXPECT_EQ(Run(L"?"), (Log{asked}));
  dialogs.inputAnswer = L"?";  // the answer is an argument, not a second question
  EXPECT_EQ(Run(L"?"), (Log{asked, kFormat}));
}

// Each listed failure code gets a message with the program title; success and the unlisted codes
// -6 and 2 show nothing.
TEST_F(DisplayFixture, RefusedChangesAreReportedWithTheProgramTitle) {
  struct Case {
    int result;
    const wchar_t* text;  // null: nothing shown
  } cases[] = {
      {kDispChangeSuccessful, nullptr},
      {kDispChangeRestart, L"設定を反映するためには再起動が必要です。"},
      {kDispChangeFailed, L"失敗しました。"},
      {kDispChangeBadMode, L"不正なモードです。"},
      {kDispChangeNotUpdated, L"設定をレジストリに書き込めません。"},
      {kDispChangeBadFlags, L"不正なフラグです。"},
      {kDispChangeBadParam, L"不正なパラメータです。"},
      {-6, nullptr},
      {2, nullptr},
  };
  for (const auto& c : cases) {
    fake.result = c.result;
    // Whatever NoMessage says: the report comes from the change itself.
    Log expected{L"change 4 flags 0"};
    if (c.text) expected.push_back(L"message " + std::wstring(c.text) + L" | " + kTitle + L" | 0");
    EXPECT_EQ(Run(L"1024,768,32", true), expected) << c.result;
  }
  fake.log.Take();
  // Called directly with false, the change is logged with flags 1.
  ChangeDispMode(6, false, fake, dialogs, kTitle);
  EXPECT_EQ(fake.log.Take(), (Log{L"change 6 flags 1"}));
}

// DisplayModeList keeps one entry per caption: the repeated mode is dropped, so entry 4 keeps mode
// number 4 and entry 5 points at mode 6.
TEST_F(DisplayFixture, ModesAreListedUntilTheFirstRefusalWithOneEntryPerLabel) {
  const std::vector<DisplayMode> listed = ListModes(fake);
  EXPECT_EQ(listed, fake.modes);
  const auto entries = DisplayModeList(listed);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[4].caption, L"1024 x 768  32 bit");
  EXPECT_EQ(entries[4].modeNumber, 4);
  EXPECT_EQ(entries[5].modeNumber, 6);
}
