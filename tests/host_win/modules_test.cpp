/*
 * Checks loading, symbol lookup and release of modules through Win32 calls, both for a shared
 * object on disk and for modules the program registers by name. The fixture copies the sample
 * module into the simulator folder, and the tests reach it through Windows paths whose case may
 * differ from the name on disk. Loads are counted per module, so a handle stays findable by name
 * until its last FreeLibrary, or until host::Reset drops everything.
 */
#include "host_fixture.h"

namespace {

namespace fs = std::filesystem;

class Modules : public SimFolderTest {
 protected:
  void SetUp() override {
    SimFolderTest::SetUp();
    fs::create_directories(root_ / "Gauges" / "Sample");
    fs::copy_file(HOST_WIN_SAMPLE_MODULE, root_ / "Gauges" / "Sample" / "Sample.gau");
  }
};

TEST_F(Modules, LoadByRelativeWindowsPathAndCallAnExport) {
  HMODULE m = LoadLibraryA(".\\gauges\\SAMPLE\\sample.gau");
  ASSERT_NE(m, nullptr) << host::LastLoadError();
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(m, "sample_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  // An ordinal travels as a small integer in the name pointer, so 3 asks for export number 3 and
  // is not read as a string.
  auto third = reinterpret_cast<int (*)()>(GetProcAddress(m, reinterpret_cast<const char*>(3)));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third(), 3);
  EXPECT_EQ(GetProcAddress(m, "no_such_export"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetModuleHandleA("SAMPLE.GAU"), m);
  // The name matches without its extension as well as without regard to case.
  EXPECT_EQ(GetModuleHandleA("sample"), m);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_EQ(GetModuleHandleA("Sample.gau"), nullptr);
  EXPECT_FALSE(FreeLibrary(m));
}

TEST_F(Modules, LoadingTwiceCountsReferences) {
  HMODULE a = LoadLibraryA("Gauges\\Sample\\Sample.gau");
  HMODULE b = LoadLibraryA("gauges/sample/SAMPLE.GAU");
  ASSERT_NE(a, nullptr);
  // Both spellings lead to one module with two references; the first FreeLibrary leaves one, the
  // second unloads it.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(GetModuleHandleA("Sample.gau"), a) << "still held once";
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(GetModuleHandleA("Sample.gau"), nullptr);
}

TEST_F(Modules, LoadFailures) {
  fs::path junk = root_ / "Gauges" / "junk.gau";
  PutFile("Gauges/junk.gau", "not a shared object");
  struct {
    const char* path;
    bool loadErrorNamesIt;
  } cases[] = {{".\\Gauges\\missing.gau", true},
               {"..\\Gauges\\Sample\\Sample.gau", true},
               {"C:\\Other\\Sample.gau", true},
               {".\\Gauges\\junk.gau", false}};
  for (const auto& c : cases) {
    // Cleared on each pass, so an error code left by the previous case cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(c.path), nullptr) << c.path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << c.path;
    EXPECT_FALSE(host::LastLoadError().empty()) << c.path;
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "sample_answer"), nullptr);
}

TEST_F(Modules, RegisteredModulesAreFoundByName) {
  HMODULE mrvn = host::RegisterModule("MRVN");
  ASSERT_NE(mrvn, nullptr);
  EXPECT_EQ(host::RegisterModule("mrvn"), mrvn);
  EXPECT_EQ(GetModuleHandleA("mrvn"), mrvn);
  EXPECT_EQ(LoadLibraryA("MRVN"), mrvn);
  // Static because the lambda must capture nothing to convert to a plain function pointer.
  static int serviced = 0;
  void (*service)() = [] { ++serviced; };
  // A symbol named "#13" is the one found by ordinal 13 below.
  EXPECT_TRUE(host::RegisterModuleSymbol(mrvn, "#13", reinterpret_cast<void*>(service)));
  EXPECT_TRUE(host::RegisterModuleSymbol(mrvn, "Named", reinterpret_cast<void*>(service)));
  auto p = reinterpret_cast<void (*)()>(GetProcAddress(mrvn, reinterpret_cast<const char*>(13)));
  ASSERT_NE(p, nullptr);
  p();
  EXPECT_EQ(serviced, 1);
  EXPECT_NE(GetProcAddress(mrvn, "Named"), nullptr);
  EXPECT_EQ(GetProcAddress(mrvn, "Other"), nullptr);
  host::UnregisterModule("MRVN");
  EXPECT_EQ(GetModuleHandleA("MRVN"), nullptr);
}

TEST_F(Modules, ResetUnloadsAndForgets) {
  // The handle is not freed, so that Reset has a loaded module to unload.
  ASSERT_NE(LoadLibraryA("Gauges\\Sample\\Sample.gau"), nullptr);
  host::RegisterModule("MRVN");
  host::Reset();
  EXPECT_EQ(GetModuleHandleA("Sample.gau"), nullptr);
  EXPECT_EQ(GetModuleHandleA("MRVN"), nullptr);
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr) << "the program itself";
}

}  // namespace
