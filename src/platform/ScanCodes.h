#pragma once

// The PC keyboard's BIOS scan codes (AH of a key read), one constant a key,
// named after the key's place on a US keyboard. This is the one list of the
// numbers: the logic acts on them, the window maps host keys to them, the
// runner's key names and the tests are made of them.

#include <cstdint>

namespace zx::key {

// The top row.
inline constexpr std::uint8_t Esc = 0x01;
inline constexpr std::uint8_t Digit1 = 0x02, Digit2 = 0x03, Digit3 = 0x04, Digit4 = 0x05,
                              Digit5 = 0x06, Digit6 = 0x07, Digit7 = 0x08, Digit8 = 0x09,
                              Digit9 = 0x0A, Digit0 = 0x0B;
inline constexpr std::uint8_t Minus = 0x0C, Equals = 0x0D, Backspace = 0x0E;

// The letter rows.
inline constexpr std::uint8_t Tab = 0x0F;
inline constexpr std::uint8_t Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16,
                              I = 0x17, O = 0x18, P = 0x19;
inline constexpr std::uint8_t LeftBracket = 0x1A, RightBracket = 0x1B, Enter = 0x1C;
inline constexpr std::uint8_t A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24,
                              K = 0x25, L = 0x26;
inline constexpr std::uint8_t Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29, Backslash = 0x2B;
inline constexpr std::uint8_t Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
inline constexpr std::uint8_t Comma = 0x33, Period = 0x34, Slash = 0x35, Space = 0x39;

// The scan codes of the letters A to Z, in that order.
inline constexpr std::uint8_t Letters[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M,
                                             N, O, P, Q, R, S, T, U, V, W, X, Y, Z};

// The function keys.
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                              F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;

// The cursor keys, which the keypad's digit keys share (7 Home, 8 Up, 9 PgUp,
// 4 Left, 6 Right, 1 End, 2 Down, 3 PgDn, 0 Insert, . Delete).
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D,
                              End = 0x4F, Down = 0x50, PgDn = 0x51, Insert = 0x52, Delete = 0x53;

// The keypad's own keys; its Enter and / give Enter's and Slash's codes.
inline constexpr std::uint8_t KeypadMultiply = 0x37, KeypadMinus = 0x4A, Keypad5 = 0x4C,
                              KeypadPlus = 0x4E;

}  // namespace zx::key
