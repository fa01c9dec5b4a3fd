// A program folder and archive records for tests of the archive commands.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Fakes.h"

namespace fs = std::filesystem;

struct ArchiveCommands : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    void SetUp() override
    {
        h.ctx.ProgramFolder = dir / "prog";
        fs::create_directories(h.ctx.ProgramFolder);
        h.ctx.TempFolder = h.ctx.ProgramFolder / "temp";
    }
    kb::ArchiveProperties Record(const std::string& name)
    {
        kb::ArchiveProperties a;
        a.SubfolderBaseName = "Slot";
        a.MainFolder = dir / (name + "-arc");
        a.GameFolder = dir / (name + "-game");
        a.GameExePath = dir / (name + "-game") / "tomb4.exe";
        fs::create_directories(a.MainFolder);
        return a;
    }
};
