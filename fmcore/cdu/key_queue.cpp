#include "fmcore/cdu/key_queue.h"

#include <cstdio>

#include "fmcore/cdu/function_key_codes.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

bool AnyLineSelectPending(const CduKeyState& k) {
  for (int32_t flag : k.lineSelect)
    if (flag != 0) return true;
  return false;
}

bool FunctionKeyPending(const CduKeyState& k) { return IsFunctionKeyCode(k.functionKey); }
bool CharacterPending(const CduKeyState& k) { return IsCharacterKeyCode(k.charKey); }

// A key that comes while none waits takes its slot when that is free; keys set
// within one tick are taken in the dispatcher's order (line-select keys first,
// then the function key, then the character).
bool SlotFree(const CduKeyState& k, const WaitingCduKey& key) {
  switch (key.kind) {
    case CduKeyKind::kLineSelect: return k.lineSelect[key.value] == 0;
    case CduKeyKind::kFunction: return !FunctionKeyPending(k);
    case CduKeyKind::kCharacter: return !CharacterPending(k);
  }
  return false;
}

// A waiting key came after every key in the slots, so it goes in only where the
// dispatcher takes it after all of them.
bool FitsBehindPendingKeys(const CduKeyState& k, const WaitingCduKey& key) {
  switch (key.kind) {
    case CduKeyKind::kLineSelect:
      return !AnyLineSelectPending(k) && !FunctionKeyPending(k) && !CharacterPending(k);
    case CduKeyKind::kFunction: return !FunctionKeyPending(k) && !CharacterPending(k);
    case CduKeyKind::kCharacter: return !CharacterPending(k);
  }
  return false;
}

void Store(CduKeyState& k, const WaitingCduKey& key) {
  switch (key.kind) {
    case CduKeyKind::kLineSelect: k.lineSelect[key.value] = 1; break;
    case CduKeyKind::kFunction: k.functionKey = key.value; break;
    case CduKeyKind::kCharacter: k.charKey = static_cast<char>(key.value); break;
  }
}

void LogDroppedKey(const WaitingCduKey& key) {
  char what[32];
  switch (key.kind) {
    case CduKeyKind::kLineSelect:
      std::snprintf(what, sizeof what, "line-select key %d%c", key.value / 2 + 1, key.value % 2 ? 'L' : 'R');
      break;
    case CduKeyKind::kFunction: std::snprintf(what, sizeof what, "function key %d", key.value); break;
    case CduKeyKind::kCharacter: std::snprintf(what, sizeof what, "character '%c'", key.value); break;
  }
  char line[128];
  std::snprintf(line, sizeof line, "FMC: CDU key dropped, %d keys already waiting: %s\n", CDU_KEY_QUEUE_CAPACITY,
                what);
  OutputDebugStringA(line);
}

WaitingCduKey& At(CduKeyQueue& q, int32_t n) { return q.keys[(q.first + n) % CDU_KEY_QUEUE_CAPACITY]; }

void PopOldest(CduKeyQueue& q) {
  q.first = (q.first + 1) % CDU_KEY_QUEUE_CAPACITY;
  --q.count;
}

void Enter(FmcModule& m, const WaitingCduKey& key) {
  CduKeyQueue& q = m.keyQueue;
  if (q.count == 0 && SlotFree(m.keys, key)) {
    Store(m.keys, key);
    return;
  }
  if (q.count >= CDU_KEY_QUEUE_CAPACITY) {
    LogDroppedKey(key);
    return;
  }
  At(q, q.count) = key;
  ++q.count;
}

}  // namespace

void EnterLineSelectKey(FmcModule& m, int row, bool right) {
  if (row < 1 || row > 6) return;
  Enter(m, {CduKeyKind::kLineSelect, LineSelectIndex(row, right)});
}

void EnterFunctionKey(FmcModule& m, int32_t code) {
  if (IsFunctionKeyCode(code)) Enter(m, {CduKeyKind::kFunction, code});
}

void EnterCharacterKey(FmcModule& m, char c) {
  if (IsCharacterKeyCode(c)) Enter(m, {CduKeyKind::kCharacter, c});
}

void MoveWaitingKeysIntoSlots(FmcModule& m) {
  CduKeyQueue& q = m.keyQueue;
  while (q.count > 0) {
    const WaitingCduKey key = At(q, 0);
    if (!FitsBehindPendingKeys(m.keys, key)) return;
    Store(m.keys, key);
    PopOldest(q);
    // A line-select key is taken alone, and nothing is taken after a character
    // in the same tick: only a character may follow a function key.
    if (key.kind != CduKeyKind::kFunction) return;
  }
}

void DropWaitingFunctionKeys(FmcModule& m) {
  CduKeyQueue& q = m.keyQueue;
  int32_t kept = 0;
  for (int32_t n = 0; n < q.count; ++n) {
    const WaitingCduKey key = At(q, n);
    if (key.kind != CduKeyKind::kFunction) At(q, kept++) = key;
  }
  q.count = kept;
}
