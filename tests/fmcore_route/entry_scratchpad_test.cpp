// The scratchpad an entry handler is handed: it reads the module's own buffers
// and state record, and its types refuse every write through it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// Each write a handler could try through what it is handed.
template <typename Pad>
concept WritesText = requires(const Pad& sp) { sp.text[0] = 'A'; };
template <typename Pad>
concept WritesSaved = requires(const Pad& sp) { sp.saved[0] = 'A'; };
template <typename Pad>
concept WritesLength = requires(const Pad& sp) { *sp.length = 0; };
template <typename Pad>
concept WritesState = requires(const Pad& sp) { sp.fmc->onGround = 0; };
template <typename Pad>
concept Reads = requires(const Pad& sp) {
  sp.View();
  sp.text[0] == 'A';
  sp.fmc->onGround == 0;
};

// The same members without const: the concepts do see a write where one compiles.
struct WritablePad {
  char* text;
  char* saved;
  int32_t* length;
  FmcStateRecord* fmc;
  std::string_view View() const { return {}; }
};
static_assert(WritesText<WritablePad> && WritesSaved<WritablePad> && WritesLength<WritablePad> &&
              WritesState<WritablePad> && Reads<WritablePad>);

static_assert(!WritesText<EntryScratchpad>);
static_assert(!WritesSaved<EntryScratchpad>);
static_assert(!WritesLength<EntryScratchpad>);
static_assert(!WritesState<EntryScratchpad>);
static_assert(Reads<EntryScratchpad>);

struct TextCase {
  const char* typed;  // put into the module's scratchpad as the keys leave it
  const char* seen;   // what the handler reads
  bool empty, isDelete;
};

// The scratchpad holds 24 characters and its terminator; a full line is read
// to its 24th character.
const TextCase kTexts[] = {
    {"", "", true, false},
    {"DELETE", "DELETE", false, true},
    {"DELET", "DELET", false, false},
    {"FL350", "FL350", false, false},
    {"N4727.0W12218.5", "N4727.0W12218.5", false, false},
    {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX", false, false},
};

class ModuleScratchpadText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ModuleScratchpadText, HandlerReadsWhatTheModuleHolds) {
  const TextCase& c = GetParam();
  const auto m = std::make_unique<FmcModule>();
  std::strncpy(m->Scratchpad, c.typed, sizeof m->Scratchpad - 1);
  m->scratchpadLength = static_cast<int32_t>(std::strlen(m->Scratchpad));
  m->fmcState.onGround = 1;

  const EntryScratchpad sp = ModuleScratchpad(*m);
  EXPECT_EQ(std::string(sp.View()), c.seen);
  EXPECT_EQ(sp.Empty(), c.empty);
  EXPECT_EQ(sp.IsDelete(), c.isDelete);
  // The handler reads the module's own buffers, length and state, not copies.
  EXPECT_EQ(sp.text, m->Scratchpad);
  EXPECT_EQ(sp.saved, m->savedScratchpad);
  EXPECT_EQ(sp.length, &m->scratchpadLength);
  EXPECT_EQ(sp.fmc, &m->fmcState);
}

INSTANTIATE_TEST_SUITE_P(Table, ModuleScratchpadText, ::testing::ValuesIn(kTexts));

}  // namespace
