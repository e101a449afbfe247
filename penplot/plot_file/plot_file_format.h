// What a plot file may hold, for the writer and the reader alike: one
// command a line, "SS" "name", "MA x y", "PA x y", "PS x y h a" "text" and
// "SP n", numbers in inches with three decimals, a pen's number whole.
#pragma once
#include <cstddef>
#include <cstdint>

namespace penplot {

// Every number is written with this many decimals ("%.3lf").
constexpr int PLOT_DECIMALS = 3;

// Bounds that keep a hostile file from making an endless or enormous picture.
constexpr long PLOT_MAX_LINES = 1000000;
constexpr uint64_t PLOT_MAX_BYTES = 64u << 20;
constexpr std::size_t PLOT_MAX_LINE_BYTES = 4096;
constexpr double PLOT_MAX_COORDINATE = 10000.0;  // inches from the origin
constexpr double PLOT_MAX_TEXT_HEIGHT = 100.0;   // inches
// Characters in all the file's texts: each becomes strokes, some hundreds
// of bytes of them, so that the file's own bound leaves tens of gigabytes.
constexpr std::size_t PLOT_MAX_TEXT_CHARS = 256 * 1024;

}  // namespace penplot
