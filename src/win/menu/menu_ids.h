// Command identifiers of the program's menus.
#pragma once

namespace win {

// Item menu: the dynamic entries by position, then the fixed ones.
inline constexpr int kIdItemBase = 1000;
inline constexpr int kIdPopLCancel = 900;

// Control menu.
inline constexpr int kIdPopRLaunch = 100;
inline constexpr int kIdPopRBatch = 101;
inline constexpr int kIdPopRBoss = 102;
inline constexpr int kIdPopROption = 103;
inline constexpr int kIdPopREnd = 104;
inline constexpr int kIdPopRCancel = 105;
inline constexpr int kIdPopRWinExitBase = 110;  // + element 0..5
inline constexpr int kIdPopRWinCancel = 119;

// Extended menu.
inline constexpr int kIdExpFile = 200;
inline constexpr int kIdExpDos = 201;
inline constexpr int kIdExpImp = 203;
inline constexpr int kIdExpClipCopyBase = 210;  // + element 0..4
inline constexpr int kIdExpClipCancel = 219;
inline constexpr int kIdExpClearBase = 220;  // + element 0..1
inline constexpr int kIdExpClearCancel = 229;
inline constexpr int kIdExpDispCancel = 230;
inline constexpr int kIdExpDispReg = 231;
inline constexpr int kIdExpSwap = 240;
inline constexpr int kIdExpBack = 241;
inline constexpr int kIdExpCancel = 242;
inline constexpr int kIdExpNewCancel = 249;
inline constexpr int kIdExpNewPageBase = 400;  // + page number
inline constexpr int kIdExpDispListBase = 600;  // + element of the mode list

}  // namespace win
