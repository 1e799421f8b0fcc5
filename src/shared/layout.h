// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where everything stands on the 40-column play screen (rows and columns from 1)
// and which hidden page holds what.
#include <array>

namespace zorvana {

struct ScreenCell {
  int row = 0;
  int column = 0;
};

namespace layout {

inline constexpr int kTileCount = 6;
// The top left corner of the grid between the tiles.
inline constexpr int kBoxTop = 8;
inline constexpr int kBoxLeft = 17;
// Cells 1-6 in reading order (entry 0 unused): two rows of three inside the grid, with
// its lines between neighbours.
inline constexpr std::array<ScreenCell, kTileCount + 1> kTileCells{{
    {0, 0},
    {kBoxTop + 1, kBoxLeft + 1},
    {kBoxTop + 1, kBoxLeft + 3},
    {kBoxTop + 1, kBoxLeft + 5},
    {kBoxTop + 3, kBoxLeft + 1},
    {kBoxTop + 3, kBoxLeft + 3},
    {kBoxTop + 3, kBoxLeft + 5},
}};

inline constexpr int kClueRow = 16;
inline constexpr ScreenCell kClueArea{kClueRow, 10};  // 21 columns, blanked before the clue
inline constexpr ScreenCell kPrompt{kClueRow, 11};    // "scrambling word", then the start prompt

// The boxes round the board, by their top left corners. A box with a label over a
// value holds its label on its second row and its value on its fourth.
inline constexpr ScreenCell kStripBox{2, 15};          // the strip of tiles, over the board
inline constexpr ScreenCell kRecordsHeadingBox{2, 1};  // "SCORE" over "RECORDS"
inline constexpr ScreenCell kMovesRecordBox{8, 2};
inline constexpr ScreenCell kSpeedRecordBox{13, 2};
inline constexpr ScreenCell kTimerBox{9, 32};
inline constexpr ScreenCell kCountBox{18, 17};

// A blank block, then the six tiles.
inline constexpr ScreenCell kStrip{kStripBox.row + 1, kStripBox.column + 2};
// The values in the boxes: the records in 5 columns, the score in 4.
inline constexpr ScreenCell kMovesRecord{kMovesRecordBox.row + 3, kMovesRecordBox.column + 1};
inline constexpr ScreenCell kSpeedRecord{kSpeedRecordBox.row + 3, kSpeedRecordBox.column + 1};
inline constexpr ScreenCell kClock{kTimerBox.row + 3, kTimerBox.column + 1};
inline constexpr ScreenCell kCount{kCountBox.row + 3, kCountBox.column + 2};

// The pages of the 40-column screen: play, the two instruction pages, the peek window.
inline constexpr int kPlayPage = 0;
inline constexpr int kFirstHelpPage = 1;
inline constexpr int kSecondHelpPage = 2;
inline constexpr int kPeekPage = 7;

// The cursor as a tall block, where the game waits for a key on a page of text.
inline constexpr int kTallCursorStart = 2;
inline constexpr int kTallCursorStop = 10;

}  // namespace layout
}  // namespace zorvana
