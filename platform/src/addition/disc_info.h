// The addition behind win/discinfo.h: whoever installs one answers its calls.
#pragma once

#include <memory>
#include <string>

#include "win/discinfo.h"

namespace addition {

class DiscInfo {
 public:
  virtual ~DiscInfo() = default;
  // The raw questions; the layer cuts the answers to the caller's buffers.
  virtual bool Text(MCIDEVICEID device, UINT track, UINT field, std::string& text) = 0;
  virtual bool Identity(MCIDEVICEID device, std::string& identity) = 0;
  virtual HWND CreateLookupButton(HWND dialog, int id, const RECT& dialogUnits) = 0;
  virtual void PressLookup(HWND dialog, MCIDEVICEID device) = 0;
  virtual bool FinishLookup(HWND dialog, LPARAM request, DISCLOOKUPRESULT& result) = 0;
  virtual void CancelLookup(HWND dialog) = 0;
};

// Installs the addition (null: none).
void InstallDiscInfo(std::shared_ptr<DiscInfo> info);

}  // namespace addition
