// Every byte a name can hold survives the desktop program's round: opened from a file by the
// chooser's key, saved back as the same design (the overwrite question, not a second record), and
// written with exactly the bytes it was read with.

#include "mech_file_fixture.h"
#include "files/mech_file_operations.h"
#include "text/ansi_text.h"

namespace torva {
namespace {

using namespace torva::testing;

class NameBytes : public MechFileTest {};

TEST_F(NameBytes, EveryByteSurvivesOpenAndSave) {
  for (int b = 1; b < 256; ++b) {
    const std::string name = std::string("Byte ") + static_cast<char>(b) + " Mech";
    const auto file = File("BYTES.MEC");
    const auto stored = FileOf(std::vector{PlainRecord(name, 50)});
    WriteBytes(file, stored);
    auto session = CreateSession(kEditWindow);
    session->RequestedName = std::string(NameKey::Of(name).view());  // as the chooser hands it over
    ASSERT_EQ(Load(desktop_, kEditWindow, *session, file), LoadResult::Loaded) << b;
    ExpectBox(OverwriteQuestion(AnsiToUtf8(name)), "Warning", MessageIcon::Exclamation,
              MessageButtons::YesNo, kEditWindow, MessageAnswer::Yes);
    EXPECT_EQ(Save(desktop_, *session, file), SaveResult::Saved) << b;
    desktop_.Finish();
    EXPECT_EQ(NamesIn(file), std::vector<std::string>{name}) << b;
  }
}

}  // namespace
}  // namespace torva
