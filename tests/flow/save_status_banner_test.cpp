#include <gtest/gtest.h>

#include "content/SaveStatusBanner.h"
#include "durability/vfs/fault_vfs.h"
#include "platform/engine.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"
#include "tests/support/temporary_store.h"

namespace {

TEST(SaveStatusBanner, ShowsWhileSavingFailsAndClearsWhenItWorksAgain) {
    // Installed before the temporary store is created, so the store opens on the fault layer.
    durability::FaultVfs& disk = durability::FaultVfs::installAsDefault();
    testing_store::TemporaryStore temporary;
    engine::World world;
    engine::Object& menu = world.createObject("Menu Page");
    engine::TextLabel& label = *content::buildSaveStatusBanner(world, menu).label;
    world.frame(1 / 60.f);
    EXPECT_EQ(label.text(), "");

    disk.setDiskFull(true);
    EXPECT_FALSE(temporary.store().setInt("CashLeft", 80));
    world.frame(1 / 60.f);
    EXPECT_EQ(label.text(), "Progress not saved");

    label.setText("left alone");  // unchanged state: the banner does not write the
                                  // label again
    world.frame(1 / 60.f);
    EXPECT_EQ(label.text(), "left alone");

    disk.setDiskFull(false);
    EXPECT_TRUE(temporary.store().setInt("CashLeft", 80));
    world.frame(1 / 60.f);
    EXPECT_EQ(label.text(), "");
    durability::FaultVfs::restoreRealDefault();
}

TEST(SaveStatusBanner, SaysProgressIsLoadedButNotSavedForAReadOnlySave) {
    testing_store::TemporaryStore temporary;
    temporary.store().setInt("CashLeft", 730);
    // 730 is saved before the switch to read-only; the reopen then loads it in that state.
    durability::FaultVfs::installAsDefault().setReadOnly(true);
    temporary.reopen();
    engine::World world;
    engine::Object& menu = world.createObject("Menu Page");
    engine::TextLabel& label = *content::buildSaveStatusBanner(world, menu).label;
    world.frame(1 / 60.f);
    EXPECT_EQ(label.text(), "Progress loaded, but it cannot be saved: the save file is read-only");
    // Getting 730 and not the fallback 50 shows the save was really read.
    EXPECT_EQ(temporary.store().getInt("CashLeft", 50), 730);
    engine::closeStore();
    durability::FaultVfs::restoreRealDefault();
}

}  // namespace
