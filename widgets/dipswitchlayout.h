#pragma once

// Where the DIP-switch control puts its parts, shared with gd_picgen, which
// draws the switch bank with its lever slots exactly where the control paints
// the levers.

inline constexpr int kDipSwitchCount = 10;
inline constexpr int kDipBankWidth = 88;
inline constexpr int kDipBankHeight = 32;
inline constexpr int kDipSelectorWidth = 30;
inline constexpr int kDipSelectorHeight = 32;

// Lever i (switch i + 1) spans x .. x + 5 with x = kDipFirstLeverX + kDipLeverPitch * i.
inline constexpr int kDipFirstLeverX = 16;
inline constexpr int kDipLeverPitch = 7;
inline constexpr int kDipLeverWidth = 6;
// Rows of the lever block: up (on) and down (off), both ends included.
inline constexpr int kDipLeverOnTop = 5;
inline constexpr int kDipLeverOnBottom = 9;
inline constexpr int kDipLeverOffTop = 12;
inline constexpr int kDipLeverOffBottom = 16;

constexpr int DipLeverX(int i)
{
    return kDipFirstLeverX + kDipLeverPitch * i;
}
