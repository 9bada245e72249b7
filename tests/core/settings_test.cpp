/*
 * Checks the Global.ini settings code against an in-memory file system. MigrateSettings upgrades
 * or creates the file. ReadGlobalOptions and ReadBossZone turn a parsed document into values with
 * defaults. SaveGlobalSettings and SaveState write them back, and SendToClipboard copies and
 * reports. The fixture makes the folder C:\App, and IniFiles reads and writes Global.ini there
 * through the test code page. Put seeds raw bytes and Text returns them, so most expectations are
 * on the exact bytes written. Failures are forced with the file system's unreadable set and its
 * failWrites flag.
 */
#include <gtest/gtest.h>

#include "core/settings/global_settings.h"
#include "support/fakes.h"
#include "support/test_codepage.h"

using namespace core;
using namespace testing_support;

namespace {

struct GlobalFixture : ::testing::Test {
  MemoryFileSystem fs;
  FixedScreen screen;
  IniFiles files{fs, TestCodePage(), L"C:\\App\\"};
  GlobalFixture() { fs.AddFolder(L"C:\\App"); }
  void Put(const std::string& text) { fs.AddFile(L"C:\\App\\Global.ini", text); }
  std::string Text() const { return fs.Bytes(L"C:\\App\\Global.ini"); }
  // Reads one key through IniFiles, so the check sees the decoded value rather than the raw bytes.
  std::wstring Get(const wchar_t* section, const wchar_t* key) {
    return files.Read(section, key, L"Global.ini");
  }
};

}  // namespace

TEST(GlobalVersion, IsWrittenWithTwoMinorDigits) {
  EXPECT_EQ(VersionText(), L"3.35");
  EXPECT_STREQ(kProgramTitle, L"Tovrel Ver.3.35");
}

using MigrateSettingsTest = GlobalFixture;

TEST_F(MigrateSettingsTest, CreatesAMissingFile) {
  MigrateSettings(files, screen);
  // 450 pixels of a 1024-pixel width: 43 %.
  EXPECT_EQ(Text(), "[Option]\r\nVersion=3.35\r\nLocation=1\r\n[Boss]\r\nLeft=0\r\nRight=43\r\nLocation=1\r\n");
}

TEST_F(MigrateSettingsTest, LeavesACurrentFileAlone) {
  // 3.2, 3.35 and 4 all leave the bytes as they are; 3.1 in ConvertsAnOldFile is converted.
  for (const char* version : {"3.2", "3.35", "4"}) {
    const std::string file = std::string("[Option]\r\nVersion=") + version + "\r\nLocation=9\r\n";
    Put(file);
    MigrateSettings(files, screen);
    EXPECT_EQ(Text(), file);
  }
}

TEST_F(MigrateSettingsTest, ConvertsAnOldFile) {
  struct Case {
    const char* file;
    int heightPx;
    const wchar_t *location, *left, *right;
  } cases[] = {
      // The left edge, the free zone at its end, on a screen 768 pixels high.
      {"[Option]\r\nVersion=3.1\r\nLocation=2\r\n[Boss]\r\nSafeArea=450\r\nLocate=1\r\n", 768, L"4", L"58", L"100"},
      {"[Option]\r\nVersion=3.1\r\nLocation=1\r\n[Boss]\r\nSafeArea=300\r\nLocate=0\r\n", 768, L"2", L"0", L"29"},
      {"[Option]\r\nVersion=3.1\r\nLocation=3\r\n[Boss]\r\nSafeArea=384\r\n", 768, L"8", L"0", L"50"},
      {"[Option]\r\nVersion=3.1\r\nLocation=7\r\n", 768, L"1", L"0", L"43"},      // no such edge: the top
      {"[Option]\r\nVersion=3.1\r\nLocation=-1\r\n", 768, L"1", L"0", L"43"},     // nor this
      {"[Option]\r\nVersion=3.1\r\nLocation=x\r\n", 768, L"1", L"0", L"43"},      // unreadable: the top
      {"[Option]\r\nLocation=2\r\n", 768, L"1", L"0", L"43"},                     // no version: the top
      {"[Option]\r\nVersion=3.1\r\n[Boss]\r\nLocate=2\r\nLeft=7\r\nRight=9\r\n", 768, L"1", L"7", L"9"},
  };
  for (const auto& c : cases) {
    Put(c.file);
    // Only the height changes. 450 of 768 is 58.59 %, truncated to 58, with the zone running to
    // 100. In the second case 300 gives 29, which is 300 of the 1024-pixel width and not of the
    // height. Old Location 2, 1 and 3 become 4, 2 and 8; anything else becomes 1.
    screen.metrics.heightPx = c.heightPx;
    MigrateSettings(files, screen);
    EXPECT_EQ(Get(L"Option", L"Version"), L"3.35") << c.file;
    EXPECT_EQ(Get(L"Option", L"Location"), c.location) << c.file;
    // The converted edge is written to both sections.
    EXPECT_EQ(Get(L"Boss", L"Location"), c.location) << c.file;
    EXPECT_EQ(Get(L"Boss", L"Left"), c.left) << c.file;
    EXPECT_EQ(Get(L"Boss", L"Right"), c.right) << c.file;
  }
}

TEST_F(MigrateSettingsTest, ALengthBeyondAnyPercentageIsClamped) {
  struct Case {
    const char* safeArea;
    const wchar_t* right;
  } cases[] = {{"1e20", L"32767"}, {"-1e20", L"-32768"}, {"1e39", L"43"}, {"inf", L"43"}, {"nan", L"43"}};
  // 1e20 and -1e20 are clamped to 32767 and -32768. 1e39, inf and nan all fall back to the default
  // 43.
  for (const auto& c : cases) {
    Put(std::string("[Option]\r\nVersion=3.1\r\n[Boss]\r\nSafeArea=") + c.safeArea + "\r\n");
    MigrateSettings(files, screen);
    EXPECT_EQ(Get(L"Boss", L"Right"), c.right) << c.safeArea;
  }
}

TEST_F(MigrateSettingsTest, ACurrentFileWithAUtf8MarkIsLeftAsItIs) {
  const std::string file = "\xEF\xBB\xBF[Option]\r\nVersion=3.35\r\nLocation=4\r\n[Boss]\r\nLeft=5\r\nRight=60\r\n";
  Put(file);
  MigrateSettings(files, screen);
  // The UTF-8 mark before "[Option]" must not hide the current version; the file stays byte for
  // byte.
  EXPECT_EQ(Text(), file);
}

TEST_F(MigrateSettingsTest, LeavesAnUnreadableFileUntouched) {
  Put("[Option]\r\nVersion=3.1\r\n");
  fs.unreadable.insert(L"C:\\App\\Global.ini");
  MigrateSettings(files, screen);
  // Cleared before Text(), so the bytes can be read back for the check.
  fs.unreadable.clear();
  EXPECT_EQ(Text(), "[Option]\r\nVersion=3.1\r\n");
}

using GlobalOptionsTest = GlobalFixture;

TEST_F(GlobalOptionsTest, DefaultsForAnEmptyOrBrokenFile) {
  // No file, bytes that do not decode, and a file with unreadable or out-of-range values all give
  // the same defaults.
  for (const char* file : {"", "\x81\x82garbage\0\xff", "[Option]\r\nLocation=x\r\nTaskTray=yes\r\nFullScreenQuiet=no\r\n"
                                                        "[MenuSplit]\r\nSplitType=7\r\n[IconMenu]\r\nBrushType=9\r\n"}) {
    const GlobalOptions o = ReadGlobalOptions(IniDocument::Parse(file, TestCodePage()), L"C:\\App\\");
    EXPECT_EQ(o.location, 1);
    EXPECT_FALSE(o.taskTray);
    // A file from before the two keys keeps the edge as it was: quiet over
    // full-screen programs, on the primary monitor only.
    EXPECT_TRUE(o.fullScreenQuiet);
    EXPECT_FALSE(o.allMonitors);
    EXPECT_EQ(o.picName, L"C:\\App\\Boss.bmp");
    EXPECT_EQ(o.itemCount, L"25");
    EXPECT_EQ(o.splitType, 0);
    EXPECT_EQ(o.menuType, 0);
    EXPECT_EQ(o.brushType, -1);
    EXPECT_EQ(o.filterText, DefaultFilterText());
    // The zone defaults, 0, 0 and 50, differ from the 1, 0 and 43 that MigrateSettings writes for
    // a missing file.
    const BossZone zone = ReadBossZone(IniDocument::Parse(file, TestCodePage()));
    EXPECT_EQ(zone.location, 0);
    EXPECT_EQ(zone.left, 0);
    EXPECT_EQ(zone.right, 50);
  }
}

TEST_F(GlobalOptionsTest, ReadsBooleansAndFilterLines) {
  const IniDocument doc = IniDocument::Parse(
      "[Option]\r\nHide=1\r\nAdjust=yes\r\nHideMenu=TRUE\r\n"
      "[Filter]\r\nLine0=Text\r\nLine1=*.txt\r\nLine3=*.*\r\n",
      TestCodePage());
  const GlobalOptions o = ReadGlobalOptions(doc, L"C:\\App\\");
  EXPECT_TRUE(o.hide);
  // "1" and "TRUE" read as true, but "yes" reads as false.
  EXPECT_FALSE(o.adjust);
  EXPECT_TRUE(o.hideMenu);
  // Filter lines are read from Line0 up and stop at the first missing number, so Line3 is never
  // reached without Line2.
  EXPECT_EQ(o.filterText, L"Text\r\n*.txt");
}

TEST(FilterText, DefaultHasItsFourLines) {
  EXPECT_EQ(DefaultFilterText(),
            L"実行ファイル(*.exe,*.scr,*.bat,*.com)\r\n*.exe;*.scr;*.bat;*.com\r\n全てのファイル(*.*)\r\n*.*");
}

using SaveGlobalSettingsTest = GlobalFixture;

TEST_F(SaveGlobalSettingsTest, WritesTheWholeFileInItsOrder) {
  // Stale and the old SafeArea and Locate keys disappear, because the whole file is written anew.
  Put("[Option]\r\nStale=1\r\n[Boss]\r\nSafeArea=450\r\nLocate=0\r\n");
  GlobalOptions o;
  o.location = 5;
  o.menuHotKey = L"Ctrl + Space";
  o.bossChecked = true;
  o.picName = L"C:\\App\\Boss.bmp";
  o.splitType = 1;
  o.brushType = 2;
  o.allMonitors = true;
  // The empty lines at both ends are dropped, leaving only Line0 and Line1.
  o.filterText = L"\r\n画像\r\n*.bmp;*.jpg\r\n";
  // The three BossZone values are written as Location, Left and Right, in that order.
  ASSERT_TRUE(SaveGlobalSettings(files, o, BossZone{4, 10, 90}));
  EXPECT_EQ(Text(),
            "[Option]\r\nVersion=3.35\r\nLocation=5\r\nTaskTray=False\r\nMenuHotKey=Ctrl + Space\r\n"
            "WorkArea=False\r\nAdjust=False\r\nHide=False\r\nHideMenu=False\r\nOpenDialog=False\r\n"
            "RelativePath=False\r\nNoMessage=False\r\nFullScreenQuiet=True\r\nAllMonitors=True\r\n"
            "[Boss]\r\nChecked=True\r\nLocation=4\r\nLeft=10\r\nRight=90\r\nUsePic=False\r\n"
            "PicName=C:\\App\\Boss.bmp\r\nSndVol=False\r\n"
            "[ExMenu]\r\nVisible=False\r\nMS-DOS=False\r\n"
            "[MenuSplit]\r\nEnabled=False\r\nSplitType=1\r\nItemCount=25\r\n"
            "[IconMenu]\r\nValid=False\r\nMenuType=0\r\nBrushType=2\r\n"
            "[Filter]\r\nLine0=" + TestCodePage().ToBytes(L"画像") + "\r\nLine1=*.bmp;*.jpg\r\n");
  // What it wrote reads back as it was.
  const GlobalOptions back = ReadGlobalOptions(files.Load(kGlobalIni).doc, L"C:\\App\\");
  EXPECT_EQ(back.location, 5);
  EXPECT_TRUE(back.bossChecked);
  EXPECT_TRUE(back.allMonitors);
  // Read back, the filter text has lost its empty lines and so is not equal to what was saved.
  EXPECT_EQ(back.filterText, L"画像\r\n*.bmp;*.jpg");
}

TEST_F(SaveGlobalSettingsTest, AFailedWriteLeavesTheOldFile) {
  Put("[Option]\r\nVersion=3.35\r\n");
  fs.failWrites = true;
  // Both writers report the failure, and the old bytes are still there.
  EXPECT_FALSE(SaveGlobalSettings(files, GlobalOptions{}, BossZone{}));
  EXPECT_FALSE(SaveState(files, true));
  EXPECT_EQ(Text(), "[Option]\r\nVersion=3.35\r\n");
}

TEST_F(SaveGlobalSettingsTest, KeepsTheEncodingOfTheFileItReplaces) {
  GlobalOptions o;
  o.filterText = L"ééx\r\n*.*";
  // A UTF-16LE file built by hand: the FF FE mark, then each ASCII byte followed by a zero byte.
  std::string utf16("\xFF\xFE", 2);
  for (char c : std::string("[Option]\r\n")) utf16 += c, utf16 += '\0';
  for (const std::string& old : {utf16, std::string("\xEF\xBB\xBF[Option]\r\n")}) {
    Put(old);
    ASSERT_TRUE(SaveGlobalSettings(files, o, BossZone{}));
    // The first two bytes are the encoding mark, so a UTF-16 file stays UTF-16 and a UTF-8 file
    // keeps its mark.
    EXPECT_EQ(Text().substr(0, 2), old.substr(0, 2));
    EXPECT_EQ(ReadFilterText(files.Load(kGlobalIni).doc), L"ééx\r\n*.*");
  }
  // An ANSI file turns UTF-16 only because the code page has no "é".
  Put("[Option]\r\n");
  ASSERT_TRUE(SaveGlobalSettings(files, o, BossZone{}));
  EXPECT_EQ(Text().substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(ReadFilterText(files.Load(kGlobalIni).doc), L"ééx\r\n*.*");
  o.filterText = L"表\r\n*.*";
  ASSERT_TRUE(SaveGlobalSettings(files, o, BossZone{}));
  // Starting again from an ANSI file: "表" is in the code page, so the file stays ANSI and Line0
  // holds the code page's bytes.
  Put("[Option]\r\n");
  ASSERT_TRUE(SaveGlobalSettings(files, o, BossZone{}));
  EXPECT_NE(Text().find("Line0=" + TestCodePage().ToBytes(L"表") + "\r\n"), std::string::npos);
}

TEST_F(SaveGlobalSettingsTest, AFileThatCouldNotBeReadIsNeverReplaced) {
  RecordingDialogs dialogs;
  IniFiles told(fs, TestCodePage(), L"C:\\App\\", &dialogs);
  Put("[Option]\r\nLocation=8\r\n[Boss]\r\nChecked=True\r\nLeft=20\r\n");
  fs.unreadable.insert(L"C:\\App\\Global.ini");
  // Loading the unreadable file still yields a document for ReadGlobalOptions, and both saves
  // after it refuse to write.
  const GlobalOptions o = ReadGlobalOptions(told.Load(kGlobalIni).doc, L"C:\\App\\");
  fs.unreadable.clear();
  EXPECT_FALSE(SaveState(told, o.bossChecked));
  EXPECT_FALSE(SaveGlobalSettings(told, o, BossZone{}));
  EXPECT_EQ(Text(), "[Option]\r\nLocation=8\r\n[Boss]\r\nChecked=True\r\nLeft=20\r\n");
  // Each refused save shows one message naming the file, with the program title as caption.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const auto& shown : dialogs.shown) {
    EXPECT_EQ(shown.text, UnreadableFileText(L"C:\\App\\Global.ini"));
    EXPECT_EQ(shown.caption, kProgramTitle);
  }
}

TEST_F(SaveGlobalSettingsTest, SaveStateKeepsTheRest) {
  Put("[Option]\r\nVersion=3.2\r\nLocation=4\r\n");
  ASSERT_TRUE(SaveState(files, true));
  // SaveState raises Version, keeps Location, and adds Boss Checked.
  EXPECT_EQ(Text(), "[Option]\r\nVersion=3.35\r\nLocation=4\r\n[Boss]\r\nChecked=True\r\n");
}

TEST(SendToClipboard, CopiesAndReportsUnlessSilenced) {
  RecordingClipboard clipboard;
  RecordingDialogs dialogs;
  // An empty text neither copies nor reports.
  SendToClipboard(L"", false, clipboard, dialogs, kProgramTitle);
  EXPECT_TRUE(clipboard.texts.empty());
  SendToClipboard(L"C:\\a.txt", false, clipboard, dialogs, kProgramTitle);
  // A silenced copy goes to the clipboard without a message, so only the first copy is reported.
  SendToClipboard(L"quiet", true, clipboard, dialogs, kProgramTitle);
  EXPECT_EQ(clipboard.texts, (std::vector<std::wstring>{L"C:\\a.txt", L"quiet"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The copied text, two CR characters, then a fixed ending.
  EXPECT_EQ(dialogs.shown[0].text, L"C:\\a.txt\r\rをクリップボードにコピーしました。");
  EXPECT_EQ(dialogs.shown[0].caption, L"Tovrel Ver.3.35");
  EXPECT_EQ(dialogs.shown[0].style, kMbOk);
}
