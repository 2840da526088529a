// The file fault switch: refused writes, replaces and deletes fail as an ordinary
// Windows failure and leave every file as it was; streams of host_fopen and
// handles of CreateFileA can fail their writes or their close.
#include "host_fixture.h"

#include <cstdio>

namespace {

class FileFaults : public SimFolderTest {};

TEST_F(FileFaults, RefusedCreateOpensNothingAndReadsStillWork) {
  PutFile("Flights/Trip.FMC", "old");
  ASSERT_TRUE(host::DenyFile("Flights", host::kFileFaultCreate));
  HANDLE h = CreateFileA("Flights\\Trip.FMC", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(CreateFileA("Flights\\New.tmp", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(host_fopen("Flights\\New.tmp", "wb"), nullptr);
  EXPECT_EQ(FileText("Flights/Trip.FMC"), "old");
  EXPECT_FALSE(std::filesystem::exists(root_ / "Flights" / "New.tmp"));

  HANDLE r = CreateFileA("flights\\trip.fmc", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  CloseHandle(r);
  // Other folders are not affected.
  HANDLE other = CreateFileA("Other.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  CloseHandle(other);
}

TEST_F(FileFaults, RefusedReplaceAndDeleteKeepTheFiles) {
  PutFile("a.tmp", "new");
  PutFile("Trip.FMC", "old");
  ASSERT_TRUE(host::DenyFile("Trip.FMC", host::kFileFaultReplace));
  ASSERT_TRUE(host::DenyFile("a.tmp", host::kFileFaultDelete));
  EXPECT_FALSE(MoveFileExA("a.tmp", "Trip.FMC", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FileText("Trip.FMC"), "old");
  EXPECT_FALSE(DeleteFileA("a.tmp"));
  EXPECT_EQ(FileText("a.tmp"), "new");
  // Each fault refuses only its own operation.
  EXPECT_TRUE(DeleteFileA("Trip.FMC"));
  EXPECT_TRUE(MoveFileExA("a.tmp", "b.tmp", 0));
}

TEST_F(FileFaults, WriteAndCloseFaultsFailTheStreamOfFopen) {
  ASSERT_TRUE(host::DenyFile("w.tmp", host::kFileFaultWrite));
  ASSERT_TRUE(host::DenyFile("c.tmp", host::kFileFaultClose));
  FILE* w = host_fopen("w.tmp", "wb");
  ASSERT_NE(w, nullptr);
  std::fputs("data", w);
  EXPECT_NE(std::fflush(w), 0);
  std::fclose(w);
  EXPECT_EQ(FileText("w.tmp"), "");  // created, nothing written

  FILE* c = host_fopen("c.tmp", "wb");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::fwrite("data", 1, 4, c), 4u);
  EXPECT_EQ(std::fflush(c), 0);
  EXPECT_NE(std::fclose(c), 0);
  EXPECT_EQ(FileText("c.tmp"), "data");
  // Reading is not affected.
  FILE* r = host_fopen("c.tmp", "rb");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::fgetc(r), 'd');
  EXPECT_EQ(std::fclose(r), 0);
}

// Handles of CreateFileA meet the same faults: a write stops part-way, as on a
// disk that fills up while the file is written, and a close fails after closing.
TEST_F(FileFaults, WriteAndCloseFaultsFailWriteFileAndCloseHandle) {
  ASSERT_TRUE(host::DenyFile("Full", host::kFileFaultWrite));
  ASSERT_TRUE(host::DenyFile("c.tmp", host::kFileFaultClose));
  PutFile("Full/old.dat", "old");
  HANDLE w = CreateFileA("Full\\w.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(w, "abcdefgh", 8, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_LT(written, 8u);
  EXPECT_TRUE(CloseHandle(w));
  EXPECT_EQ(FileText("Full/w.tmp"), std::string("abcdefgh").substr(0, written));
  EXPECT_EQ(host::OpenFileCount(), 0u);

  HANDLE c = CreateFileA("c.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(c, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteFile(c, "data", 4, &written, nullptr));
  EXPECT_FALSE(CloseHandle(c));
  EXPECT_EQ(host::OpenFileCount(), 0u);  // closed all the same
  EXPECT_EQ(FileText("c.tmp"), "data");

  // Reading, and writing elsewhere, are not affected.
  HANDLE r = CreateFileA("Full\\old.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  char bytes[3];
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(r, bytes, 3, &read, nullptr));
  EXPECT_EQ(std::string(bytes, read), "old");
  EXPECT_TRUE(CloseHandle(r));
  HANDLE other = CreateFileA("other.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteFile(other, "abcdefgh", 8, &written, nullptr));
  EXPECT_EQ(written, 8u);
  EXPECT_TRUE(CloseHandle(other));
}

TEST_F(FileFaults, AllowAndResetLiftTheFaults) {
  PutFile("a.tmp", "new");
  ASSERT_TRUE(host::DenyFile("Trip.FMC", host::kFileFaultReplace));
  ASSERT_TRUE(host::DenyFile("Trip.FMC", host::kFileFaultCreate));
  host::AllowFile("Trip.FMC");
  EXPECT_TRUE(MoveFileExA("a.tmp", "Trip.FMC", MOVEFILE_REPLACE_EXISTING));

  ASSERT_TRUE(host::DenyFile("Trip.FMC", host::kFileFaultDelete));
  host::Reset();
  host::SetSimRoot(root_);
  EXPECT_TRUE(DeleteFileA("Trip.FMC"));
  EXPECT_FALSE(host::DenyFile("..\\outside", host::kFileFaultDelete));
}

}  // namespace
