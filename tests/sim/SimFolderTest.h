/*
 * Gives each test its own temporary folder, starts a simulator on a link inside it, and tears both
 * down afterwards.
 */
#pragma once
// A simulator whose link lies in a private folder that the test removes.
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class SimFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zulsim-test.XXXXXX";
        // mkdtemp() fills in the X's in place, so the pattern must be a writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        link_ = dir_ + "/COM1";
    }
    void TearDown() override
    {
        // The simulator goes first, while the folder holding its link still exists.
        sim_.reset();
        std::filesystem::remove_all(dir_);
    }
    Simulator& start(SimOptions options = {})
    {
        options.linkPath = link_;
        sim_ = std::make_unique<Simulator>(options);
        std::string error;
        EXPECT_TRUE(sim_->start(&error)) << error;
        return *sim_;
    }

    std::string dir_;
    std::string link_;
    std::unique_ptr<Simulator> sim_;
};
