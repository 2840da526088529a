// Messages in the scratchpad line: one at a time, the typed text put aside until
// CLR brings it back; a message posted while another shows is dropped. This is
// the one service below the CDU that writes the scratchpad: the CDU applies the
// entry handlers' results through it, and the tick puts its texts and messages here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

struct FmcStateRecord;
struct FmcModule;

enum ScratchpadMessage : int32_t {
  MSG_INVALID_ENTRY = 0,
  MSG_NOT_IN_DATABASE = 1,
  MSG_INVALID_DELETE = 2,
  MSG_ROUTE_FULL = 3,
  MSG_DEP_REQD = 4,
  MSG_DEST_REQD = 5,
  MSG_ORIGIN_AND_DEST_REQD = 6,
  MSG_LEGS_REQD = 7,
  MSG_ORIGIN_REQD = 8,
  MSG_NO_ACTIVE_ROUTE = 9,
  MSG_NOT_ON_INTERCEPT_HDG = 10,
  MSG_DISCONTINUITY = 11,
  MSG_END_OF_ROUTE = 12,
  MSG_TAKEOFF_SPEEDS_DELETED = 13,
  MSG_MANUALLY_TUNED = 14,
  MSG_IRS_POS_ORIGIN_DISAGREE = 15,
  MSG_FUEL_DISAGREE = 16,
  MSG_RESET_MCP_ALT = 17,
  MSG_RUNWAY_NA_FOR_SID = 18,
  MSG_IRS_NAV_ONLY = 19,
  MSG_KEY_FUNCTION_INOP = 20,
  MSG_ENTER_IRS_POSITION = 21,
  MSG_VERIFY_POSITION = 22,
  MSG_UNABLE_CRZ_ALT = 23,
  MSG_UNABLE_NEXT_ALT = 24,
  MSG_DRAG_REQUIRED = 25,
  MSG_DESCENT_PATH_DELETED = 26,
  MSG_INSUFFICIENT_FUEL = 27,
  MSG_THRUST_REQUIRED = 28,
  MSG_DEP_RWY_REQUIRED = 29,
  MSG_ARR_RWY_REQUIRED = 30,
  MSG_END_OF_OFFSET = 31,
  MSG_NO_VALID_PROCS = 50,
  MSG_PROBLEM_WITH_DB_FILE = 51,
  MSG_ERROR_LOADING_DATA = 52,
  MSG_ERROR_SAVING_DATA = 53,
};

// The text of a message id; null for a number that is no message.
const char* ScratchpadMessageText(int32_t id);

// The message a number names; none for a number that is no message (a
// service's "nothing to post").
std::optional<ScratchpadMessage> ScratchpadMessageOf(int32_t id);

// Posts message id: unless a message is already shown, the scratchpad (char[25])
// is put into the saved copy (emptied instead for INVALID DELETE, ROUTE FULL and
// TAKEOFF SPEEDS DELETED, which leave nothing to correct) and replaced by the
// text. The length stays. An unknown id posts nothing.
void ShowScratchpadMessage(int32_t id, char* scratchpad, char* savedScratchpad, FmcStateRecord* fmc);

// The same on the module's own scratchpad and state record.
void PostScratchpadMessage(FmcModule& m, int32_t id);

// The scratchpad line as it is written, without the rest of the module: the
// scratchpad and the copy put aside (char[25] each), the length and the state
// record that says whether a message shows. The guidance's messages reach it
// this way, and the CDU applies the entry handlers' results on it.
struct ScratchpadLine {
  char* scratchpad;
  char* savedScratchpad;
  int32_t* length;
  FmcStateRecord* fmc;
};
ScratchpadLine ScratchpadLineOf(FmcModule& m);
// ShowScratchpadMessage on the line.
void PostScratchpadMessage(const ScratchpadLine& line, int32_t id);

// The scratchpad (char[25]) emptied: all 25 characters zeroed, the length 0
// (length may be null).
void ClearScratchpad(char* scratchpad, int32_t* length);

// Text the FMC puts into the scratchpad (a copy-down, HOLD AT, the selected
// altitude): at most `limit` characters of it, never past its terminator or 24
// characters, the rest zeroed and the length set to match (length may be null).
void PutScratchpadText(char* scratchpad, int32_t* length, const char* text, size_t limit);

// A refusal that leaves nothing to correct: the scratchpad emptied, message id
// posted and the copy put aside emptied as well (also when another message was
// already showing).
void RefuseScratchpadEntry(int32_t id, char* scratchpad, char* savedScratchpad, int32_t* length,
                           FmcStateRecord* fmc);

// The scratchpad, the copy put aside and the length as at power-up (the module
// reset).
void ResetScratchpad(FmcModule& m);

// Takes message id off the scratchpad when it is the one showing (any other
// message the crew is reading stays): the text put aside comes back.
void WithdrawScratchpadMessage(FmcModule& m, int32_t id);
void WithdrawScratchpadMessage(const ScratchpadLine& line, int32_t id);
