/*
 * Picks the headless drivers before any test can start SDL.
 */
#include "harness/world_harness.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    glimmet::testing::use_headless_drivers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
