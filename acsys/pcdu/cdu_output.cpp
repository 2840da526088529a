#include "acsys/pcdu/cdu_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "acsys/pcdu/pcdu_sentence.h"
#include "acsys/pcdu/serial_comm_helper.h"

namespace pcdu {
namespace {

constexpr size_t kComparedChars = 24;
// Boxes of one prompt: what a 512-byte sentence holds with room to spare.
constexpr int32_t kMaxBoxes = 24;
constexpr char kBox = '\x7F';
constexpr char kDegree = '\xB0';

// Cells live in shared memory: no terminator is promised.
std::string Text(const CduCell& c) { return std::string(c.text, strnlen(c.text, CDU_CELL_TEXT_SIZE)); }

std::string TextOrBoxes(const CduCell& c) {
  const std::string text = Text(c);
  if (text.empty()) return text;
  const int32_t boxes = std::clamp<int32_t>(c.align, 0, kMaxBoxes);
  if (static_cast<uint8_t>(text[0]) == CDU_BOXES) return std::string(static_cast<size_t>(boxes), kBox);
  if (static_cast<uint8_t>(text[0]) == CDU_BOXES_DECIMAL)
    return std::string(static_cast<size_t>(boxes), kBox) + "." + kBox;
  return text;
}

std::string Padded(std::string text) {
  if (text.size() < 5) text.append(5 - text.size(), ' ');
  return text;
}

std::string Printf(const char* format, int a, int b = 0) {
  char out[64];
  std::snprintf(out, sizeof out, format, a, b);
  return out;
}

}  // namespace

void CduOutput::Reset() {
  std::memset(&shadow_, 0, sizeof shadow_);
  first_ = true;
  execLamp_ = msgLamp_ = failLamp_ = kUnknown;
  powerWord_ = INT64_MIN;
}

void CduOutput::Send(const char* body) {
  char sentence[kSentenceSize];
  const size_t length = FrameSentence(body, sentence, sizeof sentence);
  if (length == 0 || link_ == nullptr) return;
  link_->Write(sentence, static_cast<DWORD>(length));
}

void CduOutput::SendSeparators(int32_t pageId) {
  int lines[2] = {0, 0};
  switch (pageId) {
    case 4: case 7: case 10: case 15: case 17: case 19: case 22: case 25: case 26:
      break;
    case 8: case 18:
      lines[0] = 5;
      break;
    case 12:
      lines[0] = 3;
      lines[1] = 5;
      break;
    default:
      if (pageId >= 1 && pageId <= 28) lines[0] = 6;
      break;
  }
  for (int line : lines)
    if (line != 0) Send((Printf("PCDUR%dS,F2,S,0,", line) + std::string(39, '-')).c_str());
}

void CduOutput::SendRightDataField(const CduCell& cell, int line) {
  const std::string text = Text(cell);
  if (line == 5 && text.size() >= 3 && static_cast<uint8_t>(text[0]) == CDU_BOXES_LATLON && text[1] == '/' &&
      text[2] == '3') {
    const std::string b(1, kBox);
    Send((Printf("PCDUR%dT,F3,S,0,", line) + b + b + b + kDegree + b + b + "." + b + b + b + b + b + kDegree + b +
          b + "." + b)
             .c_str());
    return;
  }
  if (cell.font == CDU_FONT_LARGE) {
    Send((Printf("PCDUR%dT,F3,S,0,", line) + TextOrBoxes(cell)).c_str());
    return;
  }
  Send((Printf("PCDUR%dT,F2,S,0,", line) + text).c_str());
  const int32_t len = static_cast<int32_t>(text.size());
  if (cell.font > CDU_FONT_LARGE_FIRST) {
    // The first n characters large, over the small text.
    const int32_t n = std::clamp<int32_t>(cell.font - CDU_FONT_LARGE_FIRST, 0, len);
    Send((Printf("PCDUPUTS,0,R%dT,F3,S,0,", line) + text.substr(0, static_cast<size_t>(n))).c_str());
  } else if (cell.font > CDU_FONT_SMALL_FIRST) {
    // The first n characters small: the rest, from column n, large.
    const int32_t n = std::clamp<int32_t>(cell.font - CDU_FONT_SMALL_FIRST, 0, len);
    Send((Printf("PCDUPUTS,%d,R%dT,F3,S,0,", n, line) + text.substr(static_cast<size_t>(n))).c_str());
  }
}

void CduOutput::SendCell(const CduScreenBuffer& screen, int row, int column) {
  const CduCell& cell = screen.cells[row][column];
  if (std::memcmp(cell.text, shadow_.cells[row][column].text, kComparedChars) == 0) return;
  const int line = (row + 1) / 2;
  const bool label = row % 2 == 1;
  switch (column) {
    case 0:
      if (label)
        Send((Printf("PCDUL%dS,F2,S,0,", line) + Text(cell)).c_str());
      else
        Send((Printf("PCDUL%dT,F3,S,0,", line) + TextOrBoxes(cell)).c_str());
      return;
    case 1:
    case 2: {
      const int at = column == 1 ? 8 : 14;
      if (label)
        Send((Printf("PCDUPUTS,%d,L%dS,F2,S,0,", at, line) + Text(cell)).c_str());
      else
        Send((Printf("PCDUPUTS,%d,L%dT,F3,S,0,", at, line) + Padded(Text(cell))).c_str());
      return;
    }
    case 3:
      Send((Printf(label ? "PCDUPUTS,24,L%dS,F2,S,0," : "PCDUPUTS,24,L%dT,F3,S,0,", line) + Text(cell)).c_str());
      return;
    default:
      if (label)
        Send((Printf("PCDUR%dS,F2,S,0,", line) + Text(cell)).c_str());
      else
        SendRightDataField(cell, line);
      return;
  }
}

void CduOutput::SendCduScreen(const CduScreenBuffer& screen, int32_t pageId) {
  if (first_) std::memset(&shadow_, 0, sizeof shadow_);
  first_ = false;
  const auto changed = [&](int column) {
    return std::memcmp(screen.cells[0][column].text, shadow_.cells[0][column].text, kComparedChars) != 0;
  };
  const bool pageNumberChanged = changed(4);
  if (changed(2) || pageNumberChanged) {
    Send("PCDUCLS");
    std::memset(&shadow_, 0, sizeof shadow_);
    Send(("PCDUPUTS,12,TIT,F3,S,0," + Text(screen.cells[0][2])).c_str());
    SendSeparators(pageId);
  }
  if (pageNumberChanged) Send(("PCDUPGE,F2,S,0," + Text(screen.cells[0][4])).c_str());
  for (int line = 1; line <= 6; ++line) {
    for (int column = 0; column < CDU_COLUMNS; ++column) {
      SendCell(screen, 2 * line - 1, column);
      SendCell(screen, 2 * line, column);
    }
  }
  if (std::memcmp(screen.cells[CDU_SCRATCHPAD_ROW][0].text, shadow_.cells[CDU_SCRATCHPAD_ROW][0].text,
                  kComparedChars) != 0)
    Send(("PCDUSPD,F3,S,0," + Text(screen.cells[CDU_SCRATCHPAD_ROW][0])).c_str());
  std::memcpy(&shadow_, &screen, sizeof shadow_);
}

void CduOutput::SendExecLamp(int on) { Send(on ? "PCDUSID,EXEC,1" : "PCDUSID,EXEC,0"); }
void CduOutput::SendMsgLamp(int on) { Send(on ? "PCDUSID,MSG,1" : "PCDUSID,MSG,0"); }
void CduOutput::SendFailLamp(int on) { Send(on ? "PCDUSID,FAIL,1" : "PCDUSID,FAIL,0"); }
void CduOutput::SendPowerLamp(int on) { Send(on ? "PCDUSID,POWER,1" : "PCDUSID,POWER,0"); }

void CduOutput::UpdateLamps(int32_t leftBusPower, bool execLit, bool messageShown, bool fmcFailed) {
  const bool powered = leftBusPower == 2;
  if (powerWord_ != leftBusPower) {
    powerWord_ = leftBusPower;
    SendPowerLamp(powered ? 1 : 0);
  }
  const int exec = execLit && powered ? 1 : 0;
  if (exec != execLamp_) SendExecLamp(execLamp_ = exec);
  const int msg = messageShown && powered ? 1 : 0;
  if (msg != msgLamp_) SendMsgLamp(msgLamp_ = msg);
  const int fail = fmcFailed && powered ? 1 : 0;
  if (fail != failLamp_) SendFailLamp(failLamp_ = fail);
}

}  // namespace pcdu
