/*
 * Connects the player's global socket to a ScriptedPeer and reads back what the player sent. After
 * Open succeeds, each SentSinceLast sends a marker through that same socket and waits until the
 * peer has recorded it. It then returns every unread datagram except markers and moves read_ past
 * them. Close stops the peer before it frees Network::sock.
 */
#include "tests/support/peer_link.h"

#include "runtime/network.h"

namespace testsupport {

namespace {
// Sent through the player's own socket, so the peer records it in order with the player's real
// output.
constexpr const char* kMarker = "(marker)";
}  // namespace

bool PeerLink::Open(const char* init) {
  if (!peer.ok()) return false;
  peer.Start();
  Network::sock = Network::init_connection("127.0.0.1", peer.port());
  if (Network::sock == nullptr) return false;
  if (Network::send_message(init, Network::sock) != 0) return false;
  // The init reply lands in StringBuffer::recvbuf; any result other than 1 counts as no reply.
  return Network::wait_message(StringBuffer::recvbuf, Network::sock) == 1;
}

void PeerLink::Close() {
  peer.Stop();
  if (Network::sock == nullptr) return;
  Network::close_connection(Network::sock);
  delete Network::sock;
  Network::sock = nullptr;
}

std::vector<std::string> PeerLink::SentSinceLast() {
  std::vector<std::string> texts;
  if (Network::send_message(kMarker, Network::sock) != 0) return texts;
  // markers_ only counts markers that were sent, so the expected count matches what the peer can
  // have recorded.
  const int expected = ++markers_;
  // Counts every marker instead of looking at the last datagram, so a marker left from an earlier
  // call cannot satisfy this one.
  if (!peer.WaitFor([expected](const std::vector<ScriptedPeer::Datagram>& d) {
        int n = 0;
        for (const auto& g : d) n += ScriptedPeer::Text(g) == kMarker;
        return n == expected;
      })) {
    // On a timeout read_ stays put, so the texts come back in the next call.
    return texts;
  }
  const auto got = peer.Received();
  // Example: received = init, "(say x)", marker; read_ goes from 1 to 3 and the result is {"(say
  // x)"}.
  for (; read_ < got.size(); ++read_) {
    const std::string text = ScriptedPeer::Text(got[read_]);
    if (text != kMarker) texts.push_back(text);
  }
  return texts;
}

}  // namespace testsupport
