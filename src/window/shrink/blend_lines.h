#pragma once

#include "window/shrink/axis_weights.h"

#include <SDL.h>

namespace glimmet {

// The two passes of a smooth scale, for one window row: its frame rows blended
// down into a line of 16-bit channels, then the line blended across into window
// pixels. Integer arithmetic, the same on every path, so any piece of a window
// row comes out as the whole row would.

// Which kernels the blends may use: the fastest this processor has, SSE2's at most,
// or only the plain loops. All give the same pixels; tests limit them to run each.
enum class BlendKernels { fastest, sse2, plain };
void set_blend_kernels(BlendKernels kernels);

// line[n] = byte n of the rows blended by the weights, for `count` bytes.
void blend_rows(const Uint8* const* rows, const Uint16* weights, int taps, int count, Uint16* line);

// out[x - begin] for window pixels [begin, begin + count): the line's channels at each
// pixel's taps, blended by its weights, packed, with `opaque` set. The line starts at
// frame column line_start.
void blend_columns(const Uint16* line, int line_start, const AxisWeights& columns, int begin, int count, Uint32* out,
                   Uint32 opaque);

}  // namespace glimmet
