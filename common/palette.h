// The standard 16-colour palette the grids colour their cells from
// (0 black .. 15 bright white).
#pragma once

#include <array>
#include <cstddef>

#include "common/uihost.h"

namespace m8 {

inline constexpr std::array<Rgb, 16> kStandardPalette{{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}}};

// RGB of palette index 0..15; an index outside the palette gives the entry
// `outside` (each grid family has its own fallback colour).
constexpr Rgb StandardPaletteRgb(int index, int outside) {
  if (index < 0 || index > 15) index = outside;
  return kStandardPalette[static_cast<std::size_t>(index)];
}

}  // namespace m8
