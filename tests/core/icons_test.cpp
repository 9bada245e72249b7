#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/menu/icons.h"
#include "support/fakes.h"

using namespace core;
using testing_support::MemoryFileSystem;

namespace {

const std::wstring kFolder = L"C:\\Prog\\";
const std::wstring kSystem = L"C:\\Windows\\system32\\";
const IconContext kContext{kFolder, kSystem};

TEST(EntryText, TagCaptionAndKeyText) {
  struct Case {
    std::wstring text, tag, caption, key;
  };
  const Case cases[] = {
      {L"0007My Tool Ctrl+T", L"0007", L"My Tool", L"Ctrl+T"},
      {L"0003Notes ", L"0003", L"Notes", L""},
      {L"0012A B C Alt+Shift+F1", L"0012", L"A B C", L"Alt+Shift+F1"},
      {L"0001", L"", L"", L"0001"},  // no longer than a tag: no tag
      {L"Tovrelの使い方(&H)", L"Tovr", L"", L"Tovrelの使い方(&H)"},  // no blank: all of it is key text
      {L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size());
    EXPECT_EQ(GetMenuTag(c.text), c.tag);
    EXPECT_EQ(GetMenuCaption(c.text), c.caption);
    EXPECT_EQ(GetMenuKeyText(c.text), c.key);
  }
}

TEST(EntryText, ReadThroughTheBufferAndCutAtNul) {
  const std::wstring longText = L"0001" + std::wstring(200, L'x') + L" Ctrl+A";
  EXPECT_EQ(GetMenuText(longText), longText.substr(0, 127));
  // The key text past the 127th character is lost: the last blank is gone too.
  EXPECT_EQ(GetMenuKeyText(GetMenuText(longText)), longText.substr(0, 127));
  EXPECT_EQ(GetMenuText(std::wstring(L"0002A B\0junk", 12)), L"0002A B");
}

TEST(EntryText, TagIndex) {
  EXPECT_EQ(TagIndex(L"0007"), 7);
  EXPECT_EQ(TagIndex(L"0000"), 0);
  EXPECT_EQ(TagIndex(L"Tovr"), std::nullopt);
  EXPECT_EQ(TagIndex(L""), std::nullopt);
  EXPECT_EQ(TagIndex(L"-001"), std::nullopt);
}

TEST(IconSpecText, Parse) {
  struct Case {
    std::wstring spec;
    std::optional<IconSpec> parsed;
  };
  const Case cases[] = {
      {L"C:\\Tools\\app.exe?icon=2", IconSpec{L"C:\\Tools\\app.exe", 2}},
      {L"icons.dll?icon=12", IconSpec{L"icons.dll", 12}},
      {L"a?icon=1.dll?icon=3", IconSpec{L"a?icon=1.dll", 3}},  // the last mark splits
      {L"既定?icon=0", IconSpec{L"既定", 0}},
      {L"C:\\Tools\\app.exe", std::nullopt},
      {L"app.exe?icon=", std::nullopt},
      {L"app.exe?icon=two", std::nullopt},
      {L"app.exe?icon=2 ", std::nullopt},
      {L"app.exe?icon=-1", std::nullopt},
      {L"app.exe?icon=99999999999", std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIconSpec(c.spec), c.parsed) << std::string(c.spec.begin(), c.spec.end());
}

TEST(IconSpecText, RelativeFilesAreTakenFromTheProgramFolder) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"icons.dll", L"C:\\Prog\\icons.dll"},
      {L".\\icons.dll", L"C:\\Prog\\icons.dll"},
      {L"sub\\icons.dll", L"C:\\Prog\\sub\\icons.dll"},
      {L"../Tools/icons.dll", L"C:\\Tools\\icons.dll"},
      {L"\\Icons\\a.ico", L"C:\\Icons\\a.ico"},  // rooted on the program folder's drive
      {L"D:\\Icons\\a.ico", L"D:\\Icons\\a.ico"},
      {L"\\\\server\\share\\a.ico", L"\\\\server\\share\\a.ico"},
      {L"\\", L"C:\\"},  // a bare root
      {L"/", L"C:\\"},
      {L"\\\\", L"\\\\"},
  };
  for (const auto& [path, full] : cases) EXPECT_EQ(ResolveFromFolder(path, kFolder), full);
}

std::wstring Describe(const IconSource& s) {
  switch (s.kind) {
    case IconSource::Kind::None: return L"none";
    case IconSource::Kind::OwnIcon: return L"own " + std::to_wstring(s.index);
    case IconSource::Kind::FileIcon: return s.path + L" #" + std::to_wstring(s.index);
    case IconSource::Kind::Associated: return (s.byType ? L"type " : L"assoc ") + s.path;
  }
  return L"?";
}

MemoryFileSystem SampleFiles() {
  MemoryFileSystem fs;
  fs.AddFile(L"C:\\Tools\\app.exe", "MZ");
  fs.AddFile(L"C:\\Tools\\saver.scr", "MZ");
  fs.AddFile(L"C:\\Prog\\icons.dll", "MZ");
  fs.AddFile(L"C:\\Prog\\local.exe", "MZ");
  fs.AddFile(L"C:\\Icons\\web.ico", "");
  fs.AddFile(L"C:\\Docs\\a.txt", "");
  fs.AddFile(L"C:\\Docs\\b.lnk", "");
  fs.AddFile(L"C:\\Prog\\ReStart", "");
  fs.AddFolder(L"C:\\Docs");
  fs.AddFolder(L"C:\\Docs\\v1.2");
  return fs;
}

TEST(ChooseIcon, EveryRuleInItsOrder) {
  MemoryFileSystem fs = SampleFiles();
  const std::wstring def = kDefaultIcon;
  const std::wstring url = kSystem + L"url.dll #0", shell = kSystem + L"shell32.dll #";
  struct Case {
    std::wstring pth, ico, expected;
  };
  const Case cases[] = {
      // The item's own specification first, whatever the path.
      {L"C:\\Tools\\app.exe", L"C:\\Tools\\app.exe?icon=2", L"C:\\Tools\\app.exe #2"},
      {L"http://example.com/", L"C:\\Icons\\web.ico?icon=0", L"C:\\Icons\\web.ico #0"},
      {L"http://example.com/", L"C:\\Icons\\gone.ico?icon=0", L"none"},  // never the URL icon then
      {L"Clip Board", L"icons.dll?icon=12", L"C:\\Prog\\icons.dll #12"},
      {L"C:\\Tools\\app.exe", L"C:\\Tools\\app.exe", L"none"},  // no "?icon="
      {L"C:\\Tools\\app.exe", L"C:\\Tools\\app.exe?icon=x", L"none"},
      {L"C:\\Tools\\app.exe", L"C:\\Tools\\app.exe?icon=-3", L"none"},
      {L"C:\\Tools\\app.exe", L"C:\\Docs?icon=0", L"none"},  // a folder
      {L"C:\\Tools\\app.exe", L"?icon=0", L"none"},
      // The default: URL, FTP, mail, in that order.
      {L"http://user@example.com/", def, url},
      {L"https://example.com/", L"", url},
      {L"ftp://example.com/", def, kSystem + L"msieftp.dll #0"},
      {L"mailto:someone@example.com", def, L"own 2"},
      {L"C:\\Tools\\odd@name.exe", def, L"own 2"},
      {L"HTTP://example.com/", def, L"none"},  // letter-exact
      // Programs and screen savers: their first icon when they exist.
      {L"C:\\Tools\\app.exe", def, L"C:\\Tools\\app.exe #0"},
      {L"C:\\Tools\\saver.scr", def, L"C:\\Tools\\saver.scr #0"},
      {L".\\local.exe", def, L"C:\\Prog\\local.exe #0"},
      {L"C:\\Tools\\gone.exe", def, L"none"},
      // Built-in commands.
      {L"Clip Board", def, L"own 3"},
      {L"Clip Board+", def, L"own 4"},
      {L"Key Press", def, L"own 6"},
      {L"C:\\Batch\\morning.tvl", def, L"own 1"},  // no check that it exists
      {L"Display", def, shell + L"25"},
      {L"Screen Saver", def, shell + L"25"},
      {L"Terminate App", def, L"own 8"},
      {L"Control Panel", def, shell + L"35"},
      {L"Sleep", def, L"none"},
      {L"Pause", def, L"none"},
      {L"Wait", def, L"none"},
      {L"区切り線です。", def, L"none"},
      {L"WinExit", def, L"none"},
      {L"Nothing", def, L"own 7"},
      {L"Clear Recent Files", def, shell + L"20"},
      {L"Recycle Bin", def, shell + L"31"},
      {L"What is Now ?", def, L"own 5"},
      // Anything else: the shell's icon for what exists.
      {L"C:\\Docs\\a.txt", def, L"type C:\\Docs\\a.txt"},
      {L"C:\\Docs\\b.lnk", def, L"assoc C:\\Docs\\b.lnk"},  // each shortcut its own picture
      {L"C:\\Docs", def, L"assoc C:\\Docs"},
      {L"C:\\Docs\\v1.2", def, L"assoc C:\\Docs\\v1.2"},  // a folder, whatever its name
      {L"ReStart", def, L"assoc C:\\Prog\\ReStart"},
      {L"C:\\Docs\\gone.txt", def, L"none"},
      {L"", def, L"none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(ChooseIcon(c.pth, c.ico, kContext, fs)), c.expected)
        << std::string(c.pth.begin(), c.pth.end());
}

// Hands out a new handle for every load and records loads and destroys.
class FakeIconLoader final : public IconLoader {
 public:
  std::map<IconHandle, std::wstring> loaded;  // handle -> what it shows
  std::vector<IconHandle> destroyed;
  std::set<std::wstring> missing;  // files without the icon asked for
  std::set<std::wstring> failing;  // sources whose loading fails outright
  IconHandle nextHandle = 100;

  IconHandle FileIcon(const std::wstring& file, int index) override {
    return Make(file + L" #" + std::to_wstring(index));
  }
  IconHandle OwnIcon(int index) override { return Make(L"own " + std::to_wstring(index)); }
  IconHandle AssociatedIcon(const std::wstring& path) override { return Make(L"assoc " + path); }
  void Destroy(IconHandle icon) override { destroyed.push_back(icon); }

  size_t Loads(const std::wstring& what) const {
    return static_cast<size_t>(std::count_if(loaded.begin(), loaded.end(), [&](auto& e) { return e.second == what; }));
  }

 private:
  IconHandle Make(const std::wstring& what) {
    if (failing.count(what)) throw std::runtime_error("no icon");
    if (missing.count(what)) return 0;
    loaded[nextHandle] = what;
    return nextHandle++;
  }
};

Item At(const std::wstring& pth, const std::wstring& ico = kDefaultIcon) {
  Item item;
  item.TTL = L"t";
  item.Pth = pth;
  item.Ico = ico;
  return item;
}

TEST(IconTable, EachSourceLoadedOnceOwnedOnceDestroyedOnce) {
  MemoryFileSystem fs = SampleFiles();
  fs.AddFile(L"C:\\Docs\\c.txt", "");
  FakeIconLoader loader;
  const std::vector<Item> items = {At(L"Clip Board"),      At(L"Clip Board"),       At(L"Display"),
                                   At(L"Screen Saver"),    At(L"C:\\Docs\\a.txt"),  At(L"C:\\Docs\\c.txt"),
                                   At(L"C:\\Tools\\app.exe"), At(L"c:\\tools\\APP.exe"), At(L"Sleep"),
                                   At(L"x", L"C:\\Tools\\app.exe?icon=0")};
  {
    IconTable table(loader);
    table.LoadIcon(items, kContext, fs);
    EXPECT_EQ(table.LastIconIndex(), 9);
    EXPECT_NE(table.ForItem(0), 0u);
    EXPECT_EQ(table.ForItem(0), table.ForItem(1));  // two "Clip Board" items, one handle
    EXPECT_EQ(table.ForItem(2), table.ForItem(3));  // "Display" shows the screen saver's icon
    EXPECT_EQ(table.ForItem(4), table.ForItem(5));  // one document type
    EXPECT_EQ(table.ForItem(6), table.ForItem(7));  // the same program, however written
    EXPECT_EQ(table.ForItem(6), table.ForItem(9));  // and through a specification
    EXPECT_EQ(table.ForItem(8), 0u);
    EXPECT_EQ(loader.loaded.size(), 4u);
    EXPECT_EQ(loader.Loads(L"own 3"), 1u);
    EXPECT_EQ(loader.loaded[table.ForItem(4)], L"assoc C:\\Docs\\a.txt");

    table.UnLoadIcon();
    EXPECT_EQ(table.LastIconIndex(), -1);
    EXPECT_EQ(table.ForItem(0), 0u);
    std::vector<IconHandle> destroyed = loader.destroyed;
    std::sort(destroyed.begin(), destroyed.end());
    std::vector<IconHandle> all;
    for (const auto& [handle, what] : loader.loaded) all.push_back(handle);
    EXPECT_EQ(destroyed, all);  // each exactly once

    // Loading again releases what the last load took, through the destructor too.
    table.LoadIcon(items, kContext, fs);
    loader.destroyed.clear();
    table.LoadIcon(items, kContext, fs);
    EXPECT_EQ(loader.destroyed.size(), 4u);
    loader.destroyed.clear();
  }
  EXPECT_EQ(loader.destroyed.size(), 4u);
}

TEST(IconTable, FailedSourcesAreNotAskedAgainAndNeverDestroyed) {
  MemoryFileSystem fs = SampleFiles();
  FakeIconLoader loader;
  loader.missing = {L"C:\\Tools\\app.exe #7"};
  IconTable table(loader);
  const std::wstring beyond = L"C:\\Tools\\app.exe?icon=7";
  table.LoadIcon({At(L"a", beyond), At(L"b", beyond), At(L"Nothing")}, kContext, fs);
  EXPECT_EQ(table.ForItem(0), 0u);
  EXPECT_EQ(table.ForItem(1), 0u);
  EXPECT_NE(table.ForItem(2), 0u);
  table.UnLoadIcon();
  EXPECT_EQ(loader.destroyed.size(), 1u);
}

// The value the system hands back for a file that holds no icon is no handle.
TEST(IconTable, HandleOneMeansNoIcon) {
  MemoryFileSystem fs = SampleFiles();
  FakeIconLoader loader;
  loader.nextHandle = 1;
  IconTable table(loader);
  table.LoadIcon({At(L"Nothing"), At(L"Clip Board")}, kContext, fs);
  EXPECT_EQ(table.ForItem(0), 0u);
  EXPECT_EQ(table.ForItem(1), 2u);
  table.UnLoadIcon();
  EXPECT_EQ(loader.destroyed, std::vector<IconHandle>{2});
}

TEST(IconTable, ByTag) {
  MemoryFileSystem fs = SampleFiles();
  FakeIconLoader loader;
  IconTable table(loader);
  table.LoadIcon({At(L"Sleep"), At(L"Nothing")}, kContext, fs);
  EXPECT_NE(table.ForTag(L"0001"), 0u);
  EXPECT_EQ(table.ForTag(L"0000"), 0u);  // no icon
  EXPECT_EQ(table.ForTag(L"0002"), 0u);  // outside the table
  EXPECT_EQ(table.ForTag(L"Tovr"), 0u);  // not a number
  EXPECT_EQ(table.ForItem(-1), 0u);
}

// An item whose icon fails is passed over; the items after it get theirs.
TEST(IconTable, AFailedItemIsPassedOver) {
  MemoryFileSystem fs = SampleFiles();
  fs.AddFolder(L"C:\\");
  FakeIconLoader loader;
  loader.failing = {L"assoc C:\\Docs\\a.txt"};
  IconTable table(loader);
  table.Start({At(L"\\"), At(L"/"), At(L"C:\\Docs\\a.txt"), At(L"Nothing")}, kContext);
  EXPECT_TRUE(table.Step(10, fs));
  EXPECT_EQ(loader.loaded[table.ForItem(0)], L"assoc C:\\");  // the root of the program's drive
  EXPECT_EQ(table.ForItem(1), table.ForItem(0));
  EXPECT_EQ(table.ForItem(2), 0u);
  EXPECT_NE(table.ForItem(3), 0u);
}

// The menu may open before every icon is there: it shows the ones ready.
TEST(IconTable, LoadsInSteps) {
  MemoryFileSystem fs = SampleFiles();
  FakeIconLoader loader;
  IconTable table(loader);
  table.Start({At(L"Nothing"), At(L"Clip Board"), At(L"Key Press")}, kContext);
  EXPECT_EQ(table.LastIconIndex(), 2);
  EXPECT_FALSE(table.Step(2, fs));
  EXPECT_NE(table.ForItem(1), 0u);
  EXPECT_EQ(table.ForItem(2), 0u);
  EXPECT_TRUE(table.Step(5, fs));
  EXPECT_NE(table.ForItem(2), 0u);
  EXPECT_TRUE(table.Ready());
}

TEST(IconTable, TenThousandItemsOverAHundredPrograms) {
  MemoryFileSystem fs;
  std::vector<Item> items;
  for (int i = 0; i < 100; ++i) fs.AddFile(L"C:\\Tools\\p" + std::to_wstring(i) + L".exe", "MZ");
  for (int i = 0; i < 10000; ++i) items.push_back(At(L"C:\\Tools\\p" + std::to_wstring(i % 100) + L".exe"));
  FakeIconLoader loader;
  IconTable table(loader);
  table.LoadIcon(items, kContext, fs);
  EXPECT_EQ(table.LastIconIndex(), 9999);
  EXPECT_EQ(loader.loaded.size(), 100u);
  EXPECT_EQ(table.ForItem(9999), table.ForItem(99));
  EXPECT_EQ(table.ForTag(L"9999"), table.ForItem(9999));
}

}  // namespace
