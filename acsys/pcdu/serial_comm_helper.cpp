#include "acsys/pcdu/serial_comm_helper.h"

CSerialCommHelper::~CSerialCommHelper() {
  try {
    if (state() != kClosed && state() != kDestroyed) UnInit();
  } catch (...) {
  }
  state_ = kDestroyed;
}

long CSerialCommHelper::Init(const char* port, DWORD baud, BYTE parity, BYTE byteSize, BYTE stopBits) {
  try {
    if (state() != kClosed) return 1;
    writeEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    port_ = OpenCommPort(port);
    if (port_ == INVALID_HANDLE_VALUE) {
      dump_->Log("CSerialCommHelper : Failed to open port %s :Last Error: %u", port, GetLastError());
      CloseHandles();
      return 2;
    }
    dump_->Log("CSerialCommHelper : COM port opened successfully");
    if (!SetCommMask(port_, EV_RXCHAR | EV_RXFLAG)) {
      dump_->Log("CSerialCommHelper : Failed to Set Comm Mask Reason: %u", GetLastError());
      CloseHandles();
      return 3;
    }
    dump_->Log("CSerialCommHelper : SetCommMask() success");
    DCB dcb{};
    if (!GetCommState(port_, &dcb)) {
      dump_->Log("CSerialCommHelper : Failed to Get Comm State Reason: %u", GetLastError());
      CloseHandles();
      return 4;
    }
    dcb.BaudRate = baud;
    dcb.ByteSize = byteSize;
    dcb.Parity = parity;
    dcb.StopBits = stopBits;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    if (!SetCommState(port_, &dcb)) {
      dump_->Log("CSerialCommHelper : Failed to Set Comm State Reason: %u", GetLastError());
      CloseHandles();
      return 5;
    }
    dump_->Log("CSerialCommHelper : Current Settings, (Baud Rate %u; Parity %d; Byte Size %d; Stop Bits %d",
               dcb.BaudRate, dcb.Parity, dcb.ByteSize, dcb.StopBits);
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    if (!SetCommTimeouts(port_, &timeouts)) {
      dump_->Log("CSerialCommHelper :  Error setting time-outs. %u", GetLastError());
      CloseHandles();
      return 6;
    }
    readerStop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    readerStarted_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    readerAlive_ = true;
    thread_ = CreateThread(nullptr, 0, ReaderThread, this, 0, nullptr);
    if (thread_ == nullptr) {
      readerAlive_ = false;
      CloseHandles();
      return 7;
    }
    WaitForSingleObject(readerStarted_, INFINITE);
    CloseHandle(readerStarted_);
    readerStarted_ = nullptr;
    state_ = kOpen;
    return 0;
  } catch (...) {
    return 8;
  }
}

DWORD CSerialCommHelper::ReaderThread(void* self) {
  static_cast<CSerialCommHelper*>(self)->ReadLoop();
  return 0;
}

void CSerialCommHelper::ReadLoop() {
  HANDLE overlapped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetEvent(readerStarted_);
  for (;;) {
    if (WaitCommEventOrStop(port_, readerStop_) != WAIT_OBJECT_0 + 1) break;
    bool lineGone = false;
    {
      std::lock_guard<std::mutex> lock(buffer_.Lock());
      uint8_t bytes[128];
      DWORD read = 0;
      if (!ReadCommPort(port_, bytes, sizeof bytes, &read)) lineGone = true;
      if (read > 0) {
        buffer_.Append(bytes, read);
        // At module end the keys still arriving are no longer delivered.
        if (readerAlive_ && parser_ != nullptr) parser_->ParseBuffer(buffer_.Data(), buffer_.Size());
      }
      buffer_.Clear();
    }
    if (lineGone) break;  // a hung-up line: the reader ends rather than spin
  }
  if (overlapped != nullptr) CloseHandle(overlapped);
}

long CSerialCommHelper::Write(const char* data, DWORD size) {
  try {
    if (state() != kRunning || data == nullptr) return 1;
    if (missedThisTick_) return 2;
    DWORD written = 0;
    if (WriteCommPort(port_, data, size, &written, kWriteBoundMs)) return 0;
    // A unit that does not take its bytes costs the tick one bound, not one per sentence.
    missedThisTick_ = true;
    missed_ = true;
    return 3;
  } catch (...) {
    return 4;
  }
}

long CSerialCommHelper::UnInit() {
  try {
    readerAlive_ = false;
    bool joined = true;
    if (thread_ != nullptr) {
      if (readerStop_ != nullptr) SetEvent(readerStop_);
      // Messages sent to this thread's windows meanwhile are served.
      joined = MsgWaitForSingleObject(thread_, kReaderJoinBoundMs) == WAIT_OBJECT_0;
    }
    if (joined) {
      CloseHandles();
    } else {
      dump_->Log("RCSerial: Q Unlocked:");  // the reader still runs: its handles stay
    }
    state_ = kClosed;
    return joined ? 0 : 1;
  } catch (...) {
    return 2;
  }
}

void CSerialCommHelper::CloseHandles() {
  for (HANDLE* h : {&readerStop_, &readerStarted_, &thread_, &writeEvent_}) {
    if (*h != nullptr && !CloseHandle(*h))
      dump_->Log("CSerialCommHelper : Failed to open Close Handle %d :Last Error: %u", 0, GetLastError());
    *h = nullptr;
  }
  if (port_ != INVALID_HANDLE_VALUE && !CloseHandle(port_))
    dump_->Log("CSerialCommHelper : Failed to open Close Handle %d :Last Error: %u", 1, GetLastError());
  port_ = INVALID_HANDLE_VALUE;
}
