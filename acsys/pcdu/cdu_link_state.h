// The hardware CDU link's state, one part of the module's state in the hardware
// CDU build: the unit's keys waiting for the mailbox, the link's diagnostic
// lines, the parser of what the unit sends, the serial port with its reader and
// the screen and lamps last sent. The module's entry builds it when the module
// loads and the frame hands it to the link's calls.
#pragma once

#include "acsys/pcdu/cdu_key_queue.h"
#include "acsys/pcdu/cdu_output.h"
#include "acsys/pcdu/debug_dump.h"
#include "acsys/pcdu/nmea_parser.h"
#include "acsys/pcdu/serial_comm_helper.h"

namespace acsys {

// Members in the order they are built (destroyed in the reverse one): the key
// queue outlives the reader, which is the port's.
struct CduLinkState {
  pcdu::CduKeyQueue keys;
  CDebugDump debugDump;
  CNMEAParser parser{&keys};
  CSerialCommHelper port{&parser, &debugDump};
  pcdu::CduOutput output{&port};

  CduLinkState() = default;
  CduLinkState(const CduLinkState&) = delete;
  CduLinkState& operator=(const CduLinkState&) = delete;
};

}  // namespace acsys
