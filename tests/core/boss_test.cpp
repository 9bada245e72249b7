#include <gtest/gtest.h>

#include "core/boss/boss_killer.h"
#include "core/menu/item_menu.h"
#include "support/fakes.h"

using namespace core;
using namespace testing_support;

namespace {

struct Recorder : CoverPort, MixerPort, BossPictures {
  EventLog log;
  std::optional<uint32_t> control = 7;
  uint32_t volume = 40000;
  bool loadWorks = true, clipboardBitmap = false, saveWorks = true;
  void ShowPicture() override { log.Add(L"picture"); }
  void ShowPointer(bool visible) override { log.Add(visible ? L"pointer on" : L"pointer off"); }
  void CoverScreen() override { log.Add(L"cover"); }
  void PlaceAtEdges() override { log.Add(L"hazime"); }
  int Open() override { return 0; }
  void Close() override {}
  void Drop() override {}
  std::optional<uint32_t> FindSpeakerVolume() override { return control; }
  uint32_t GetVolume(uint32_t) override { return volume; }
  int SetVolume(uint32_t c, uint32_t v) override {
    log.Add(L"volume " + std::to_wstring(c) + L"=" + std::to_wstring(v));
    return 0;
  }
  bool Load(const std::wstring& file) override {
    log.Add(L"load " + file);
    return loadWorks;
  }
  bool ClipboardHasBitmap() override { return clipboardBitmap; }
  bool TakeClipboardBitmap() override { return true; }
  bool SavePicture(const std::wstring& file) override {
    log.Add(L"clipboard to " + file);
    return saveWorks;
  }
};

using V = std::vector<std::wstring>;

}  // namespace

TEST(BossKiller, CoversOnceAndGivesEverythingBack) {
  Recorder r;
  BossKiller boss(r, r);
  boss.UnSetBossKiller(true);  // nothing to undo
  boss.SetBossKiller(true, true);
  boss.SetBossKiller(true, true);  // already covered: the pointer count stays balanced
  EXPECT_TRUE(boss.Mov());
  boss.UnSetBossKiller(true);
  boss.UnSetBossKiller(true);
  EXPECT_EQ(r.log.lines, (V{L"volume 7=0", L"picture", L"pointer off", L"cover", L"volume 7=40000", L"pointer on", L"hazime"}));

  // A volume that was 0, or could not be read, is never written back.
  Recorder silent;
  silent.volume = 0;
  BossKiller quiet(silent, silent);
  quiet.SetBossKiller(true, false);
  quiet.UnSetBossKiller(true);
  EXPECT_EQ(silent.log.lines, (V{L"volume 7=0", L"pointer off", L"cover", L"pointer on", L"hazime"}));

  Recorder noMixer;
  noMixer.control.reset();
  BossKiller plain(noMixer, noMixer);
  plain.SetBossKiller(true, false);
  plain.Unload(true);
  EXPECT_EQ(noMixer.log.lines, (V{L"pointer off", L"cover"}));

  Recorder ending;
  BossKiller covered(ending, ending);
  covered.SetBossKiller(true, false);
  covered.Unload(true);
  EXPECT_EQ(ending.log.lines.back(), L"volume 7=40000");
}

TEST(BossKiller, FiresByThePointerOnArmedBossEdgesOnly) {
  // 1024 x 768: the top edge at 70 % covers, back to 30 % anywhere uncovers,
  // 50 % exactly stays uncovered; 0-100 and an unchecked entry never fire.
  LauncherModel model;
  model.Pages = {PageEntry{0, 100, 15, 0, 0}};
  MenuSettings s;
  s.screenWidthPx = 1024;
  s.screenHeightPx = 768;
  s.bossArmed = true;
  const double right = 1023 * 15;
  struct Case {
    const char* name;
    BossZone zone;
    bool armed, active;
    double x, y;
    MenuOutcome outcome;
  } cases[] = {
      {"top at 70 %", {1, 0, 50}, true, false, right * 0.7, 0, MenuOutcome::SetBossKiller},
      {"back to 30 % lower down", {1, 0, 50}, true, true, right * 0.3, 5000, MenuOutcome::UnSetBossKiller},
      {"50 % exactly", {1, 0, 50}, true, false, right * 0.5, 0, MenuOutcome::UnSetBossKiller},
      {"free zone 0-100", {1, 0, 100}, true, false, right, 0, MenuOutcome::UnSetBossKiller},
      {"unchecked", {1, 0, 50}, false, false, right * 0.7, 0, MenuOutcome::Nothing},
      {"another edge", {2, 0, 50}, true, false, right * 0.7, 0, MenuOutcome::Nothing},
  };
  for (const auto& c : cases) {
    ItemMenu menu;  // the top edge is remembered from the start
    model.Boss = c.zone;
    s.bossArmed = c.armed;
    s.bossActive = c.active;
    EXPECT_EQ(menu.ShowMenu(MenuRequest{c.x, c.y, false, true, -1}, s, model).outcome, c.outcome) << c.name;
  }
}

TEST(BossPicture, LoadsAsksOrFails) {
  MemoryFileSystem fs;
  fs.AddFile(L"C:\\App\\Boss.bmp", "BM");
  RecordingDialogs dialogs;
  Recorder r;
  EXPECT_TRUE(LoadBossImage(L"", L"C:\\App\\", fs, r, dialogs));
  EXPECT_EQ(r.log.lines, (V{L"load C:\\App\\Boss.bmp"}));
  EXPECT_TRUE(dialogs.shown.empty());

  r.loadWorks = false;
  EXPECT_FALSE(LoadBossImage(L"C:\\App\\Boss.bmp", L"C:\\App\\", fs, r, dialogs));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, L"ピクチャが不正です。");
  EXPECT_EQ(dialogs.shown[0].caption, L"画像のロードエラー");
  EXPECT_EQ(dialogs.shown[0].style, kMbOk | kMbIconError);

  dialogs.shown.clear();
  EXPECT_FALSE(LoadBossImage(L"C:\\Pics\\none.jpg", L"C:\\App\\", fs, r, dialogs));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            L"ボスキラーに使用する画像が存在しません。\r\r画像の選択を行うか、あるいは画面を整理してから\"PrintScreen\"キーを押し、\r\n"
            L"その後にもう一度このコマンドを実行して下さい。");
  EXPECT_EQ(dialogs.shown[0].style, kMbOk | kMbIconExclamation);

  r.clipboardBitmap = true;
  r.log.Clear();
  dialogs.shown.clear();
  dialogs.answer = kIdNo;
  EXPECT_FALSE(LoadBossImage(L"C:\\Pics\\none.jpg", L"C:\\App\\", fs, r, dialogs));
  EXPECT_EQ(dialogs.shown[0].text, L"ボスキラーに使用する画像が存在しません。\r\rクリップボードの中の画像データを使用しますか？");
  EXPECT_EQ(dialogs.shown[0].style, kMbYesNo | kMbIconQuestion);
  EXPECT_TRUE(r.log.lines.empty());
  dialogs.answer = kIdYes;
  EXPECT_TRUE(LoadBossImage(L"C:\\Pics\\none.jpg", L"C:\\App\\", fs, r, dialogs));
  EXPECT_EQ(r.log.lines, (V{L"clipboard to C:\\App\\Boss.bmp"}));
  EXPECT_EQ(dialogs.shown.back().text, L"\"Boss.bmp\"という画像を作成し、私と同じフォルダに保存しました。");
  EXPECT_EQ(dialogs.shown.back().caption, L"Tovrel Ver.3.35");
}

TEST(MixerErrors, CodeAndText) {
  EXPECT_EQ(MixerErrorText(0), L"");
  EXPECT_EQ(MixerErrorText(6), L"[6] 利用可能なミキサーデバイスがありません。");
  EXPECT_EQ(MixerErrorText(7), L"[7] リソースを割り当てることはできません｡");
  EXPECT_EQ(MixerErrorText(1), L"[1] ");
}
