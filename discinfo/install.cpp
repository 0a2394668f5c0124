#include "discinfo/install.h"

#include "addition/disc_info.h"
#include "discinfo/disc_cache.h"

namespace discinfo {
namespace {

class Provider : public addition::DiscInfo {
 public:
  bool Text(MCIDEVICEID device, UINT track, UINT field, std::string& text) override {
    const DiscFacts* facts = cache_.Facts(device);
    if (facts == nullptr || track >= facts->titles.size()) return false;
    text = field == DISCTEXT_PERFORMER ? facts->performers[track] : facts->titles[track];
    return !text.empty();
  }

  bool Identity(MCIDEVICEID device, std::string& identity) override {
    const DiscFacts* facts = cache_.Facts(device);
    if (facts == nullptr || !facts->ids) return false;
    identity = facts->ids->musicBrainz;
    return true;
  }

  HWND CreateLookupButton(HWND, int, const RECT&) override { return 0; }
  void PressLookup(HWND, MCIDEVICEID) override {}
  bool FinishLookup(HWND, LPARAM, DISCLOOKUPRESULT&) override { return false; }
  void CancelLookup(HWND) override {}

 private:
  DiscCache cache_;
};

}  // namespace

void Install() {
  addition::InstallDiscInfo(std::make_shared<Provider>());
}

}  // namespace discinfo
