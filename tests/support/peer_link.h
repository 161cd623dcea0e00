#pragma once

// The player's socket (Network::sock) connected to a scripted peer on
// 127.0.0.1, registered with an init message that the peer answered, for
// tests of what the player sends. Each read of the output ends with a marker
// datagram, so nothing sent before it can be missed.
//
//   testsupport::PeerLink link;
//   ASSERT_TRUE(link.Open());
//   Skill::action.say("2gw0");
//   EXPECT_EQ(link.SentSinceLast(), std::vector<std::string>{"(say 2gw0)"});
//   link.Close();

#include "tests/support/scripted_peer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

class PeerLink {
 public:
  // Starts the peer, connects Network::sock and sends `init`; false when
  // any step fails or the peer's reply does not come.
  bool Open(const char* init = "(init TeamA (version 8))");
  // Closes and frees Network::sock and stops the peer; safe to call twice.
  void Close();
  // The texts sent since the init or the last call, markers left out.
  std::vector<std::string> SentSinceLast();

  ScriptedPeer peer;

 private:
  int markers_ = 0;
  std::size_t read_ = 1;  // datagrams already returned; the first is the init
};

}  // namespace testsupport
