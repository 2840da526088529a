#include "acsys/pcdu/cdu_link.h"

#include <cstdio>
#include <cstring>

#include "acsys/pcdu/cdu_link_state.h"
#include "acsys/pcdu/pcdu_sentence.h"
#include "acsys/pcdu/sdk_command.h"
#include "common/fmc/fmc_state_record.h"
#include "common/systems/systems_block.h"

namespace {

constexpr const char* kSettingsFolder = "\\Marovan Didededivod";
constexpr const char* kAircraftFolder = "\\B767-300";
constexpr const char* kSettingsFile = "\\B767-300.ini";
constexpr const char* kDefaultPort = "COM3";
// Port names the unit is found on: "COM1".."COM99".
constexpr size_t kShortestPort = 4;
constexpr size_t kLongestPort = 5;

void SendBody(CSerialCommHelper& port, const char* body) {
  char sentence[pcdu::kSentenceSize];
  const size_t length = FrameSentence(body, sentence, sizeof sentence);
  if (length != 0) port.Write(sentence, static_cast<DWORD>(length));
}

// The port name from the settings file; false when the link stays closed.
bool ReadPortName(char* port, size_t size) {
  char folder[300];
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return false;
  char settings[300], aircraft[300], file[300];
  const int a = std::snprintf(settings, sizeof settings, "%s%s", folder, kSettingsFolder);
  const int b = std::snprintf(aircraft, sizeof aircraft, "%s%s", settings, kAircraftFolder);
  const int c = std::snprintf(file, sizeof file, "%s%s", aircraft, kSettingsFile);
  if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(c) >= sizeof file) return false;

  char value[64];
  const DWORD length = GetPrivateProfileStringA("Reravar_UVI", "Port", "", value, sizeof value, file);
  if (length == 0) {
    CreateDirectoryA(settings, nullptr);
    CreateDirectoryA(aircraft, nullptr);
    WritePrivateProfileStringA("Reravar_UVI", "Port", kDefaultPort, file);
    std::snprintf(port, size, "%s", kDefaultPort);
    return true;
  }
  // A value cut to five characters would name another port.
  if (length < kShortestPort || length > kLongestPort || length >= size) return false;
  std::memcpy(port, value, length);
  port[length] = '\0';
  return true;
}

// The oldest waiting key to the systems module, which leaves it in the mailbox,
// once the key before it has been taken from there.
void HandOnWaitingKey(pcdu::CduKeyQueue& keys, const SystemsBlock& block) {
  if (const size_t dropped = keys.TakeDropped(); dropped != 0) {
    char line[128];
    std::snprintf(line, sizeof line, "acsys: %zu hardware CDU key(s) dropped, %zu keys already waiting\n", dropped,
                  pcdu::CduKeyQueue::kCapacity);
    OutputDebugStringA(line);
  }
  const SystemsServiceRecord* services = block.services();
  if (services == nullptr || services->commandCode != 0) return;
  if (const int32_t code = keys.Pop(); code != 0) SendSdkCommand(code, 0);
}

}  // namespace

void OpenCduLink(acsys::CduLinkState& link) {
  link.output.Reset();
  link.parser.Reset();
  link.keys.Clear();
  char portName[kLongestPort + 1];
  if (!ReadPortName(portName, sizeof portName)) return;
  if (link.port.Init(portName, 38400, NOPARITY, 8, ONESTOPBIT) != 0) return;
  link.port.Start();
  link.port.BeginTick();
  SendBody(link.port, "PCDUSID,POWER,1");
  SendBody(link.port, "PCDUCLS");
  SendBody(link.port, "PCDUSETV,2,GENERIC");
}

void CloseCduLink(acsys::CduLinkState& link) {
  link.port.BeginTick();
  SendBody(link.port, "PCDUSID,POWER,0");
  link.port.BeginClosing();
  link.port.UnInit();
  link.keys.Clear();  // keys not yet taken go with the module
}

bool CduLinkOpen(const acsys::CduLinkState& link) {
  const CSerialCommHelper::State s = link.port.state();
  return s == CSerialCommHelper::kOpen || s == CSerialCommHelper::kRunning;
}

void HardwareCduOutput(acsys::CduLinkState& link, const SystemsBlock& block) {
  HandOnWaitingKey(link.keys, block);
  link.port.BeginTick();
  // The unit missed sentences: send it the whole screen and every lamp again.
  if (link.port.TakeMissedWrite()) link.output.Reset();

  const CduScreenBuffer* screen = block.cduScreen();
  const int32_t* updateFlag = block.cduUpdateFlag();
  const FmcPointerTable* pointers = block.fmcPointers();
  const int32_t pageId = pointers != nullptr && pointers->pageId != nullptr ? *pointers->pageId : 0;
  if (screen != nullptr && (link.output.FirstOutput() || (updateFlag != nullptr && *updateFlag == 1)))
    link.output.SendCduScreen(*screen, pageId);

  const ElectricalRecord* electrical = block.electrical();
  const CduInputTable* input = block.cduInput();
  const FmcStateRecord* state = pointers != nullptr ? pointers->fmcState : nullptr;
  const AutoflightRecord* autoflight = block.autoflight();
  link.output.UpdateLamps(electrical != nullptr ? electrical->leftBusPower : 0,
                       input != nullptr && input->execLit != nullptr && *input->execLit != 0,
                       state != nullptr && state->messageShown != 0,
                       autoflight != nullptr && autoflight->fmcFailure == 2);
}
