// The serial port of the hardware CDU: opened at module start, read by a thread
// that parses the unit's key sentences, written by the main thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "acsys/pcdu/debug_dump.h"
#include "acsys/pcdu/nmea_parser.h"
#include "acsys/pcdu/serial_buffer.h"
#include "host/win/windows.h"

class CSerialCommHelper {
 public:
  enum State { kDestroyed = 0, kClosed = 1, kOpen = 2, kRunning = 3, kClosing = 4 };
  // How long one write may wait for a unit that does not take its bytes, and
  // how long module end waits for the reader.
  static constexpr DWORD kWriteBoundMs = 50;
  static constexpr DWORD kReaderJoinBoundMs = 2000;

  // parser takes what the reader reads; dump takes the link's diagnostic lines.
  CSerialCommHelper(CNMEAParser* parser, CDebugDump* dump) : parser_(parser), dump_(dump) {}
  ~CSerialCommHelper();
  CSerialCommHelper(const CSerialCommHelper&) = delete;
  CSerialCommHelper& operator=(const CSerialCommHelper&) = delete;

  // Opens the port and starts the reader (state 2). 0 on success.
  long Init(const char* port, DWORD baud, BYTE parity, BYTE byteSize, BYTE stopBits);
  void Start() { state_ = kRunning; }
  void BeginClosing() { state_ = kClosing; }
  // Stops the reader (waiting at most kReaderJoinBoundMs, serving sent messages)
  // and closes everything (state 1). 0 on success.
  long UnInit();
  // One framed sentence, only while running. 0 when it was written whole.
  long Write(const char* data, DWORD size);

  State state() const { return static_cast<State>(state_.load()); }
  bool ReaderAlive() const { return readerAlive_.load(); }

  // A write that missed makes every further write of the same tick fail at once.
  void BeginTick() { missedThisTick_ = false; }
  // True once after a write missed: the unit's screen is behind.
  bool TakeMissedWrite() { return missed_.exchange(false); }

 private:
  static DWORD ReaderThread(void* self);
  void ReadLoop();
  void CloseHandles();

  CNMEAParser* parser_;
  CDebugDump* dump_;
  std::atomic<int> state_{kClosed};
  std::atomic<bool> readerAlive_{false};
  HANDLE port_ = INVALID_HANDLE_VALUE;
  HANDLE readerStarted_ = nullptr;
  HANDLE readerStop_ = nullptr;
  HANDLE writeEvent_ = nullptr;
  HANDLE thread_ = nullptr;
  CSerialBuffer buffer_;
  bool missedThisTick_ = false;
  std::atomic<bool> missed_{false};
};
