// Diagnostic lines of the serial link: "[thread id] ", a local time stamp, the
// message. The output stream is never opened, so the lines are formatted and
// go nowhere.
#pragma once

class CDebugDump {
 public:
  // printf-style; 0 on success.
  long Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
};
