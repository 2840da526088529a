#include "host_fixture.h"

#include <algorithm>

namespace {

class Dialogs : public HostTest {};

TEST_F(Dialogs, MessageBoxesAreCapturedNotShown) {
  HWND owner = host::CreateWindow("FS98MAIN", "", nullptr);
  EXPECT_EQ(MessageBoxA(owner, "text", "caption", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_ICONWARNING), IDOK);
  const auto& boxes = host::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, "text");
  EXPECT_EQ(boxes[0].caption, "caption");
  EXPECT_EQ(boxes[0].flags, MB_ICONERROR | MB_SYSTEMMODAL);
  EXPECT_EQ(boxes[1].text, "");
  EXPECT_EQ(boxes[1].caption, "Error");
  PostQuitMessage(0);
  PostQuitMessage(3);
  EXPECT_EQ(host::QuitRequests(), (std::vector<int>{0, 3}));
  host::Reset();
  EXPECT_TRUE(host::MessageBoxes().empty());
  EXPECT_TRUE(host::QuitRequests().empty());
}

TEST_F(Dialogs, DebugOutputIsKeptInOrderUntilReset) {
  OutputDebugStringA("FMC: first\n");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("second");
  EXPECT_EQ(host::DebugOutput(), (std::vector<std::string>{"FMC: first\n", "", "second"}));
  host::Reset();
  EXPECT_TRUE(host::DebugOutput().empty());
}

TEST(GlobalMemory, ZeroInitialisedFixedBlocks) {
  for (size_t bytes : {0u, 1u, 448u, 4096u}) {
    HGLOBAL b = GlobalAlloc(GPTR, bytes);
    ASSERT_NE(b, nullptr) << bytes;
    EXPECT_EQ(GlobalSize(b), bytes);
    auto* p = static_cast<unsigned char*>(GlobalLock(b));
    EXPECT_EQ(p, b) << "a fixed block is its own address";
    EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char c) { return c == 0; }));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(GlobalFree(b), nullptr);
  }
}

TEST(GlobalMemory, ForeignOrFreedBlocksAreRefusedNotFreed) {
  HGLOBAL b = GlobalAlloc(GMEM_FIXED, 16);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GlobalFree(b), nullptr);
  EXPECT_EQ(GlobalFree(b), b) << "a second free must fail, not corrupt the heap";
  int local = 0;
  EXPECT_EQ(GlobalFree(&local), &local);
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GlobalSize(&local), 0u);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

}  // namespace
