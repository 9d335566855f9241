// Named block codes: the 64 arm-flag sets and the six cross blocks.
#pragma once

#include <array>

#include "engine/Direction.h"

namespace tirvo {

// Each flag is a separate bit, so a block's code is the sum of its arms' flags. The bits run U D L
// R F B, which is neither Direction.h's order nor the order of letters in the names below; go
// through DIR_FLAG to get from a direction to its bit.
inline constexpr unsigned FLAG_U = 1;
inline constexpr unsigned FLAG_D = 2;
inline constexpr unsigned FLAG_L = 4;
inline constexpr unsigned FLAG_R = 8;
inline constexpr unsigned FLAG_F = 16;
inline constexpr unsigned FLAG_B = 32;

// The arm flag of each direction, in Direction.h's order F B L R U D.
inline constexpr std::array<unsigned, DIR_NUM> DIR_FLAG = {FLAG_F, FLAG_B, FLAG_L, FLAG_R, FLAG_U, FLAG_D};

// n + one character per direction in the order F B L R U D: the letter when its arm is set.
inline constexpr unsigned n______ = 0;
inline constexpr unsigned n____U_ = 1;
inline constexpr unsigned n_____D = 2;
inline constexpr unsigned n____UD = 3;
inline constexpr unsigned n__L___ = 4;
inline constexpr unsigned n__L_U_ = 5;
inline constexpr unsigned n__L__D = 6;
inline constexpr unsigned n__L_UD = 7;
inline constexpr unsigned n___R__ = 8;
inline constexpr unsigned n___RU_ = 9;
inline constexpr unsigned n___R_D = 10;
inline constexpr unsigned n___RUD = 11;
inline constexpr unsigned n__LR__ = 12;
inline constexpr unsigned n__LRU_ = 13;
// For example, L, R and D are 4 + 8 + 2 = 14.
inline constexpr unsigned n__LR_D = 14;
inline constexpr unsigned n__LRUD = 15;
// With the F arm the previous sixteen codes repeat 16 higher: n__LR_D is 14 and nF_LR_D is 30.
inline constexpr unsigned nF_____ = 16;
inline constexpr unsigned nF___U_ = 17;
inline constexpr unsigned nF____D = 18;
inline constexpr unsigned nF___UD = 19;
inline constexpr unsigned nF_L___ = 20;
inline constexpr unsigned nF_L_U_ = 21;
inline constexpr unsigned nF_L__D = 22;
inline constexpr unsigned nF_L_UD = 23;
inline constexpr unsigned nF__R__ = 24;
inline constexpr unsigned nF__RU_ = 25;
inline constexpr unsigned nF__R_D = 26;
inline constexpr unsigned nF__RUD = 27;
inline constexpr unsigned nF_LR__ = 28;
inline constexpr unsigned nF_LRU_ = 29;
inline constexpr unsigned nF_LR_D = 30;
inline constexpr unsigned nF_LRUD = 31;
// The B arm adds 32 in the same way, without F up to 47 and with F from 48.
inline constexpr unsigned n_B____ = 32;
inline constexpr unsigned n_B__U_ = 33;
inline constexpr unsigned n_B___D = 34;
inline constexpr unsigned n_B__UD = 35;
inline constexpr unsigned n_BL___ = 36;
inline constexpr unsigned n_BL_U_ = 37;
inline constexpr unsigned n_BL__D = 38;
inline constexpr unsigned n_BL_UD = 39;
inline constexpr unsigned n_B_R__ = 40;
inline constexpr unsigned n_B_RU_ = 41;
inline constexpr unsigned n_B_R_D = 42;
inline constexpr unsigned n_B_RUD = 43;
inline constexpr unsigned n_BLR__ = 44;
inline constexpr unsigned n_BLRU_ = 45;
inline constexpr unsigned n_BLR_D = 46;
inline constexpr unsigned n_BLRUD = 47;
inline constexpr unsigned nFB____ = 48;
inline constexpr unsigned nFB__U_ = 49;
inline constexpr unsigned nFB___D = 50;
inline constexpr unsigned nFB__UD = 51;
inline constexpr unsigned nFBL___ = 52;
inline constexpr unsigned nFBL_U_ = 53;
inline constexpr unsigned nFBL__D = 54;
inline constexpr unsigned nFBL_UD = 55;
inline constexpr unsigned nFB_R__ = 56;
inline constexpr unsigned nFB_RU_ = 57;
inline constexpr unsigned nFB_R_D = 58;
inline constexpr unsigned nFB_RUD = 59;
inline constexpr unsigned nFBLR__ = 60;
inline constexpr unsigned nFBLRU_ = 61;
inline constexpr unsigned nFBLR_D = 62;
// All six bits set; the cross codes start right after this, so the two ranges cannot overlap.
inline constexpr unsigned nFBLRUD = 63;

// Cross blocks: the bar named first is drawn in front.
inline constexpr unsigned xFB_LR = 64;
// Cross codes are plain numbers, not flag sums: 65 has the FLAG_U bit set but not FLAG_D, although
// this block has a whole UD bar. Test IsCrossCode before reading arm bits from a code.
inline constexpr unsigned xFB_UD = 65;
inline constexpr unsigned xLR_FB = 66;
// The same two bars as xUD_LR, with the other one in front.
inline constexpr unsigned xLR_UD = 67;
inline constexpr unsigned xUD_FB = 68;
inline constexpr unsigned xUD_LR = 69;

// Must stay equal to the last cross code.
inline constexpr unsigned BLOCK_CODE_MAX = 69;

// The range test relies on the cross codes being consecutive, with xFB_LR first and xUD_LR last.
inline constexpr bool IsCrossCode(unsigned code) { return code >= xFB_LR && code <= xUD_LR; }
// The empty cell, 0, is neither ordinary nor cross, and neither is a code above BLOCK_CODE_MAX.
inline constexpr bool IsOrdinaryBlock(unsigned code) { return code >= 1 && code <= 63; }

}  // namespace tirvo
