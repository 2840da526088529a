#include "host_fixture.h"
#include "host/win/block_memory.h"
#include "host/win/large_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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
  // The last two are large blocks, which come from a mapping of their own.
  for (size_t bytes : {size_t{0}, size_t{1}, size_t{448}, size_t{4096}, size_t{2} << 20, (size_t{5} << 20) + 3}) {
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

// The kernel's transparent huge page mode: "always", "madvise" or "never" (the
// bracketed word of the sysfs file); empty where the kernel has none.
std::string HugePageMode() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t open = text.find('['), close = text.find(']');
  return open == std::string::npos || close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// The THPeligible line of the mapping in /proc/self/smaps that holds `at`; -1
// when there is none.
int HugePageEligible(const void* at) {
  std::ifstream in("/proc/self/smaps");
  const auto address = reinterpret_cast<uintptr_t>(at);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
      inside = address >= from && address < to;
      continue;
    }
    int eligible = 0;
    if (inside && std::sscanf(line.c_str(), "THPeligible: %d", &eligible) == 1) return eligible;
  }
  return -1;
}

TEST(GlobalMemory, LargeBlocksMayTakeHugePages) {
  const std::string mode = HugePageMode();
  if (mode.empty() || mode == "never") GTEST_SKIP() << "no transparent huge pages on this kernel";
  if (!host::detail::kLargeBlocksMapped) GTEST_SKIP() << "the sanitizer build gives large blocks to malloc";
  const size_t mappedBefore = host::MappedBlockBytes();
  HGLOBAL b = GlobalAlloc(GMEM_FIXED, size_t{8} << 20);
  ASSERT_NE(b, nullptr);
  EXPECT_GE(host::MappedBlockBytes() - mappedBefore, size_t{8} << 20) << "the block's mapping is counted";
  auto* p = static_cast<unsigned char*>(b);
  std::fill(p, p + (size_t{8} << 20), 0x5A);
  EXPECT_EQ(HugePageEligible(p + (size_t{4} << 20)), 1) << "transparent huge pages: " << mode;
  EXPECT_EQ(GlobalSize(b), size_t{8} << 20);
  EXPECT_EQ(GlobalFree(b), nullptr);
  EXPECT_EQ(host::MappedBlockBytes(), mappedBefore);
  EXPECT_EQ(GlobalFree(b), b) << "a large block freed twice must fail too";
}

// A large block freed and made again (as a database reload does) may reuse the
// freed block's memory: a zero-initialised one still reads all zero.
TEST(GlobalMemory, LargeBlockMadeAgainReadsZero) {
  constexpr size_t kBytes = (size_t{3} << 20) + 100;
  for (int round = 0; round < 3; ++round) {
    HGLOBAL dirty = GlobalAlloc(GMEM_FIXED, kBytes);
    ASSERT_NE(dirty, nullptr);
    std::fill_n(static_cast<unsigned char*>(dirty), kBytes, 0xFF);
    ASSERT_EQ(GlobalFree(dirty), nullptr);
    HGLOBAL zeroed = GlobalAlloc(GPTR, kBytes);
    ASSERT_NE(zeroed, nullptr);
    auto* p = static_cast<unsigned char*>(zeroed);
    EXPECT_TRUE(std::all_of(p, p + kBytes, [](unsigned char c) { return c == 0; })) << "round " << round;
    EXPECT_EQ(GlobalSize(zeroed), kBytes);
    EXPECT_EQ(GlobalFree(zeroed), nullptr);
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
