// Profile files beside a message loop on the headless host, and a disc database whose one disc
// section bursts of writes change.
#pragma once

#include <string>

#include "profile_fixture.h"

class BurstTest : public ProfileTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Takes a message from the queue, as a message loop does before handling it.
void TakeAMessage();
// The handling is over: the loop comes back for the next message.
void FinishTheMessage();

std::string TrackKey(int n);

// Disc sections before and after the one the bursts write: 2000 of them make a file of a few
// hundred kilobytes, 8000 one of over a megabyte, whose writes go to its journal.
std::string Database(const std::string& burst_section, int discs = 2000);
// The section that a burst of 101 writes of value leaves.
std::string BurstSection(const std::string& value);
// The 101 writes of the Program dialog's OK: title, 99 tracks and the play list.
void WriteBurst(const std::string& value);
// A burst written while one message is handled, as the dialog's OK does: one commit.
void BurstInAMessage(const std::string& value);
// The values of the burst's keys as a process reads them: value when all 101 are the same, else
// "mixed".
std::string ReadBurst();
