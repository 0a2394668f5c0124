/*
 * Answers the player's questions about a disc by passing them on to one DiscCache and one
 * DialogLookups, which share the cached facts.
 */
#include "discinfo/install.h"

#include "addition/disc_info.h"
#include "discinfo/disc_cache.h"
#include "discinfo/lookup_dialog.h"

namespace discinfo {
namespace {

class Provider : public addition::DiscInfo {
 public:
  bool Text(MCIDEVICEID device, UINT track, UINT field, std::string& text) override {
    const DiscFacts* facts = cache_.Facts(device);
    // Track 0 asks for the disc itself. Both lists have the same length, so one check covers them:
    // with 12 tracks, 12 passes and 13 does not.
    if (facts == nullptr || track >= facts->titles.size()) return false;
    text = field == DISCTEXT_PERFORMER ? facts->performers[track] : facts->titles[track];
    return !text.empty();
  }

  bool Identity(MCIDEVICEID device, std::string& identity) override {
    const DiscFacts* facts = cache_.Facts(device);
    // A disc can have facts but no ids, for instance when libdiscid cannot be loaded; identity is
    // then left as it was.
    if (facts == nullptr || !facts->ids) return false;
    identity = facts->ids->musicBrainz;
    return true;
  }

  HWND CreateLookupButton(HWND dialog, int id, const RECT& dialogUnits) override {
    return lookups_.CreateButton(dialog, id, dialogUnits);
  }
  void PressLookup(HWND dialog, MCIDEVICEID device) override { lookups_.Press(dialog, device); }
  bool FinishLookup(HWND dialog, LPARAM request, DISCLOOKUPRESULT& result) override {
    return lookups_.Finish(dialog, request, result);
  }
  void CancelLookup(HWND dialog) override { lookups_.Cancel(dialog); }

 private:
  DiscCache cache_;
  // Keeps a reference to cache_, which is declared first and so is destroyed after it.
  DialogLookups lookups_{cache_};
};

}  // namespace

void Install() {
  addition::InstallDiscInfo(std::make_shared<Provider>());
}

}  // namespace discinfo
