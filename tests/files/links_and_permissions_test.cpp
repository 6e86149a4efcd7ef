// What a save or a delete does with what surrounds a mech file: a symbolic link that points to
// nothing, a file its owner protected, an access list and extended attributes, a very long name,
// and a file too large to list.

#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "mech_file_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;
namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

class LinksAndPermissions : public MechFileTest {
 protected:
  void ExpectDeleteQuestion(const std::string& key) {
    ExpectBox("Are you sure you want to delete the mech, " + key + "?\n", "Delete confirmation",
              MessageIcon::Question, MessageButtons::YesNo, kMainWindow, MessageAnswer::Yes);
  }
};

TEST_F(LinksAndPermissions, ASaveThroughALinkToNothingMakesTheFileItPointsToAtOnce) {
  fs::create_symlink("REAL.MEC", folder_ / "LINK.MEC");
  auto design = Design("Wash", File("LINK.MEC"));
  EXPECT_EQ(Save(desktop_, *design, File("LINK.MEC")), SaveResult::Saved);
  EXPECT_TRUE(fs::is_symlink(folder_ / "LINK.MEC"));
  EXPECT_EQ(NamesIn(File("REAL.MEC")), std::vector<std::string>{"Wash"});

  // A link into a folder that is not there cannot be followed: refused, and at once.
  fs::create_symlink("GONE/REAL.MEC", folder_ / "LOST.MEC");
  auto lost = Design("Wash", File("LOST.MEC"));
  ExpectStop("Could not save the mech to " + File("LOST.MEC") + ".", kEditWindow);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(Save(desktop_, *lost, File("LOST.MEC")), SaveResult::Failed);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  EXPECT_TRUE(fs::is_symlink(folder_ / "LOST.MEC"));
}

TEST_F(LinksAndPermissions, AFileWithoutAWriteBitIsNeitherAppendedToNorOverwritten) {
  const auto file = File("RO.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll", 20)});
  WriteBytes(file, original);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Root could write it, but its owner protected it, as delete already honours; anyone else
  // cannot even open it for writing.
  const std::string refusal = ::geteuid() == 0 ? "The mech file " + file + " is read-only.  The mech was not saved."
                                               : "Could not save the mech to " + file + ".";
  for (const char* name : {"Wash", "Atoll"}) {  // an append, an overwrite
    auto design = Design(name, file);
    ExpectStop(refusal, kEditWindow);
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Failed) << name;
    EXPECT_TRUE(design->Changed) << name;
    EXPECT_EQ(ReadBytes(file), original) << name;
  }
}

TEST_F(LinksAndPermissions, ADeleteKeepsTheAccessListAndExtendedAttributes) {
  const auto file = File("ACL.MEC");
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash")}));
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // A numbered user needs no account on the machine.
  ASSERT_EQ(std::system(("setfacl -m u:54321:rw '" + file + "'").c_str()), 0) << "setfacl (package acl) is needed";
  const std::string note = "kept by the designer";
  ASSERT_EQ(::setxattr(file.c_str(), "user.torva.note", note.data(), note.size(), 0), 0)
      << "the test folder takes no extended attributes";
  const std::string acl = Output("getfacl --omit-header '" + file + "'");
  ASSERT_NE(acl.find("user:54321:rw-"), std::string::npos) << acl;

  ExpectDeleteQuestion("Atoll                ");
  EXPECT_EQ(DeleteDesign(desktop_, kMainWindow, file, NameKey::Of("Atoll")), DeleteResult::Deleted);
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{"Wash"});
  EXPECT_EQ(Output("getfacl --omit-header '" + file + "'"), acl);
  char value[64] = {};
  const ssize_t size = ::getxattr(file.c_str(), "user.torva.note", value, sizeof value);
  EXPECT_EQ(std::string(value, size > 0 ? static_cast<std::size_t>(size) : 0), note);
}

TEST_F(LinksAndPermissions, AFileWithALongNameIsDeletedFrom) {
  const std::string name = std::string(240, 'L') + ".MEC";  // a name may have 255 bytes
  const auto file = File(name);
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash")}));
  ExpectDeleteQuestion("Atoll                ");
  EXPECT_EQ(DeleteDesign(desktop_, kMainWindow, file, NameKey::Of("Atoll")), DeleteResult::Deleted);
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{"Wash"});
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{name});
}

TEST_F(LinksAndPermissions, AFileTooLargeForMemoryIsToldAtOnceAndNotRead) {
  const auto file = File("HUGE.MEC");
  WriteBytes(file, {});
  fs::resize_file(file, std::uintmax_t{1} << 40);  // sparse: a terabyte of nothing
  std::error_code error;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(ReadMechList(file, error).empty());
  EXPECT_EQ(error, std::errc::not_enough_memory);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  ExpectStop("The mech file " + file + " is too large to list: not enough memory.", kMainWindow);
  EXPECT_TRUE(ListForChoosing(desktop_, kMainWindow, file).empty());
}

}  // namespace
}  // namespace torva
