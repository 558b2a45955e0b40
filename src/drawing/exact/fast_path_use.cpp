/*
 * Keeps one set of shortcut counters for the whole process.
 */
#include "drawing/exact/fast_path_use.h"

namespace glimmet {

FastPathUse& fast_path_use() {
    static FastPathUse use;
    return use;
}

}  // namespace glimmet
