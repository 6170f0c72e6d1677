/*
 * Checks how the archive turns slot positions into list changes, and how a record turns its skin
 * keys into costumes. The archive tests move the current slot with setIndex and then save, load or
 * remove, where a negative position stands for that slot. Records are shared pointers, so a test
 * may edit one after adding it and the archive sees the change. The fixture gives each test an
 * empty archive to start from.
 */
#include "game/core/data_archive.h"

#include <gtest/gtest.h>

#include "game/catalogue/costume_manager.h"
#include "game/catalogue/wardrobe_test_support.h"
#include "game/core/core_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using Archive = Testing::SaveDataTest;

DataArchive::Record Named(const std::string& name) {
    auto record = std::make_shared<CharacterArchiveData>();
    record->setName(name);
    return record;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& record : DataArchive::datas()) names.push_back(record->name());
    return names;
}

TEST_F(Archive, SaveCharacterPadsWithEmptyCharactersUpToTheCurrentSlot) {
    // Saving leaves the index where it is, so the loop steps it by hand; without the step each
    // save would overwrite slot 0.
    for (const char* n : {"a", "b", "c"}) DataArchive::SaveCharacter(Named(n)), DataArchive::setIndex(DataArchive::index() + 1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));

    DataArchive::setIndex(5);
    auto fifth = Named("f");
    EXPECT_TRUE(DataArchive::SaveCharacter(fifth));
    // Three records and slot 5: positions 3 and 4 are padded with empty records, then the sixth is
    // stored.
    EXPECT_EQ(DataArchive::characterCount(), 6);
    EXPECT_EQ(*DataArchive::LoadCharacter(3), CharacterArchiveData{});
    EXPECT_EQ(*DataArchive::LoadCharacter(4), CharacterArchiveData{});
    EXPECT_EQ(DataArchive::LoadCharacter(5), fifth) << "the record itself is stored";

    DataArchive::setIndex(1);
    EXPECT_TRUE(DataArchive::SaveCharacter(Named("B")));
    // Saving at slot 1 replaces "b" in place. The two "Name" entries are the padding, showing the
    // default name.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "B", "c", "Name", "Name", "f"}));
}

TEST_F(Archive, SaveCharacterRefusesSlotsItCannotFill) {
    Platform::LogCapture log;
    EXPECT_FALSE(DataArchive::SaveCharacter(nullptr));
    // Saving has no current-slot shorthand: a negative index is refused, not reinterpreted.
    DataArchive::setIndex(-1);
    EXPECT_FALSE(DataArchive::SaveCharacter(Named("x")));
    // MAX_CHARACTERS is itself the first refused slot; the last usable one is one below it.
    DataArchive::setIndex(DataArchive::MAX_CHARACTERS);
    EXPECT_FALSE(DataArchive::SaveCharacter(Named("x")));
    EXPECT_EQ(DataArchive::characterCount(), 0);
    EXPECT_TRUE(log.Contains("SaveCharacter")) << log.text();
}

TEST_F(Archive, NegativePositionsMeanTheCurrentSlot) {
    DataArchive::AddCharacter()->setName("a");
    DataArchive::AddCharacter()->setName("b");
    DataArchive::AddCharacter()->setName("c");
    DataArchive::setIndex(1);
    EXPECT_EQ(DataArchive::LoadCharacter(-1)->name(), "b");
    EXPECT_EQ(DataArchive::LoadCharacter()->name(), "b");
    EXPECT_EQ(DataArchive::LoadCharacter(2)->name(), "c");
    EXPECT_EQ(DataArchive::LoadCharacter(3), nullptr);

    DataArchive::RemoveCharacter(-1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    DataArchive::RemoveCharacter(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c"}));
}

TEST_F(Archive, LoadCharacterOfTheCurrentSlotBeyondTheListGivesNothing) {
    DataArchive::AddCharacter();
    // The shorthand -1 becomes 4, which is still outside a list of one, so the bounds check has to
    // follow the translation.
    DataArchive::setIndex(4);
    EXPECT_EQ(DataArchive::LoadCharacter(-1), nullptr);
    Platform::LogCapture log;
    DataArchive::RemoveCharacter(-1);
    DataArchive::RemoveCharacter(9);
    EXPECT_EQ(DataArchive::characterCount(), 1);
}

TEST_F(Archive, ARemovedRecordHeldByAScreenStaysUsable) {
    // The caller's pointer shares ownership, so removal drops the archive's share but not the
    // record.
    DataArchive::Record held = DataArchive::AddCharacter();
    held->setName("kept");
    DataArchive::RemoveCharacter(0);
    EXPECT_EQ(DataArchive::characterCount(), 0);
    EXPECT_EQ(held->name(), "kept");
}

TEST_F(Archive, RecordNameDefaultsToNameAndStoresIt) {
    CharacterArchiveData record;
    EXPECT_EQ(record.name(), "Name");
    const auto json = Engine::ToJson(record);
    EXPECT_EQ(json["_name"], "Name");
    EXPECT_EQ(json["_filterValue"], 1.0);
}

TEST_F(Archive, RecordResolvesItsOutfitThroughTheCatalogue) {
    using Testing::Entry;
    CostumeCatalogue catalogue;
    catalogue.costumes = {Entry("hair/a", CostumeType::Hair), Entry("hair/b", CostumeType::Hair),
                          Entry("hat/a", CostumeType::Hat), Entry("dress/a", CostumeType::Dress)};
    CharacterArchiveData record;
    record.setCostumes({"hat/a", "removed/item", "", "hair/a", "dress/a", "hair/b"});
    EXPECT_TRUE(record.GetDictionary().empty()) << "no catalogue, no items";

    const CostumeManager manager(catalogue);
    const Outfit outfit = record.GetDictionary();
    ASSERT_EQ(outfit.size(), 3u);
    EXPECT_EQ(outfit.at(CostumeType::Hair)->skin(), "hair/b") << "the later item of a slot is kept";
    // GetDictionary holds one costume per slot: hair/b replaces hair/a, and removed/item has no
    // catalogue entry and is skipped.
    EXPECT_EQ(outfit.at(CostumeType::Hat)->skin(), "hat/a");

    std::vector<std::string> listed;
    for (const Costume* c : record.GetList()) listed.push_back(c->skin());
    // The list follows the order of the saved keys, with hair/b at its own later position and not
    // at that of hair/a.
    EXPECT_EQ(listed, (std::vector<std::string>{"hat/a", "dress/a", "hair/b"}));
}

}  // namespace
}  // namespace Game
