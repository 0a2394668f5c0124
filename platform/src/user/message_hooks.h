// What other facilities do at the message loop's edges: when the queue hands out a message, and
// when the handling of the messages handed out is over (before the queue takes the next, and when
// a modal loop ends). The profile files group the writes made in between into one.
#pragma once

namespace user {

struct MessageHooks {
  void (*handled)() = nullptr;
  void (*handed_out)() = nullptr;
};

// Sets the hooks; either may stay null.
void SetMessageHooks(MessageHooks hooks);

// Calls the handled hook: for the queue, and for modal loops as they end.
void MessageHandled();

}  // namespace user
