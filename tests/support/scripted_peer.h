#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A UDP socket bound to a free port on 127.0.0.1, its address in `address`;
// -1 when the system refuses one.
int OpenLoopbackSocket(sockaddr_in* address);

// A stand-in for the simulation server on 127.0.0.1, for tests that talk UDP.
//
// It listens on a well-known port for the player's init message and answers
// from a SECOND socket, as the real server does, so the player must adopt the
// reply's source port. After the reply it plays a script of server messages,
// each after its delay (and, if asked, only once the player has sent a given
// number of datagrams). Every datagram the player sends, to either port, is
// recorded with its exact bytes, trailing NUL included. A third socket sends
// as a foreign sender at the same address.
//
// All members may be called from any thread. Tests wait for conditions with
// generous timeouts and check order and counts, never durations.
class ScriptedPeer {
 public:
  // Which of the peer's sockets a datagram came in on or goes out from.
  enum class Port { kWellKnown, kServer, kForeign };

  struct Step {
    std::string message;        // sent as it stands, plus a trailing NUL unless raw
    int delay_ms = 0;           // pause before this step
    std::size_t after_sent = 0; // wait until this many datagrams (init included) were recorded
    Port from = Port::kServer;  // kForeign sends from the third socket
    bool raw = false;           // send `message` bytes exactly, without adding a NUL
  };

  struct Datagram {
    std::string bytes;  // exactly as received, trailing NUL included
    Port to;            // the peer socket it arrived on
    std::uint16_t from_port;  // the player's source port
  };

  ScriptedPeer();
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  // False when the sockets could not be opened; nothing else works then.
  bool ok() const { return ok_; }

  int port() const;         // where the player sends its init message
  int server_port() const;  // the port that answers and serves the player
  int foreign_port() const;

  // Configuration, before Start().
  // An error reply goes out from the well-known port, as the real server
  // refuses from there; any other reply from the second socket.
  void SetInitReply(const std::string& reply);  // default "(init l 5 before_kick_off)"
  void SetAnswerInit(bool answer);              // false: the init is never answered
  // The first `count` inits are refused with `error` from the well-known
  // port; the next one gets the init reply.
  void SetRefusals(int count, const std::string& error);
  // After the registration, each datagram that comes in on the well-known
  // port is answered with `reply`, to its sender, from there, as the server
  // answers a text it does not know ("(error unknown_command)"). Unset, such
  // datagrams are only recorded, as by a server that is gone.
  void SetLaterInitPortReply(const std::string& reply);
  void SetScript(std::vector<Step> steps);
  // Reads a recorded file of lines "<ms> <receiver> <message>" (the
  // reference form) and appends each message as a step, keeping the gaps
  // between arrival times (capped at `max_gap_ms`). A gap of at least 1 ms
  // keeps a long burst from overflowing the player's receive buffer. The first line is taken
  // as the init reply when it starts with "(init" or "(reconnect".
  bool LoadRecording(const std::string& path, int max_gap_ms = 20);

  void Start();
  // Stops the thread and closes the sockets; safe to call twice.
  void Stop();

  // Stops playing the script; the peer keeps recording.
  void GoSilent();

  // Sends at once to the player (whose address is learnt from its init);
  // false before the init arrived or when the send failed.
  bool Send(const std::string& message, Port from = Port::kServer);
  // Sends exactly these bytes (no NUL added; may be empty).
  bool SendRaw(const std::string& bytes, Port from = Port::kServer);

  std::vector<Datagram> Received() const;
  std::size_t ReceivedCount() const;
  bool ScriptDone() const;

  // Wait until the condition holds or the timeout passes; the result says
  // whether it held.
  bool WaitForCount(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool WaitForScript(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool WaitFor(const std::function<bool(const std::vector<Datagram>&)>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // The text of a datagram without its trailing NUL (for readable checks).
  static std::string Text(const Datagram& d);

 private:
  int fdOf(Port p) const;
  void run();
  void receiveFrom(Port p);

  bool ok_ = false;
  int fds_[3] = {-1, -1, -1};
  int wake_[2] = {-1, -1};
  std::uint16_t ports_[3] = {0, 0, 0};

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Datagram> received_;
  std::vector<Step> script_;
  std::string init_reply_ = "(init l 5 before_kick_off)";
  bool answer_init_ = true;
  int refusals_ = 0;
  std::string refusal_;
  std::string later_reply_;
  bool registered_ = false;  // the init reply went out
  bool player_known_ = false;
  sockaddr_in player_{};
  std::size_t next_step_ = 0;
  bool script_started_ = false;
  bool script_done_ = false;
  bool step_armed_ = false;  // the next step's delay has started
  bool silent_ = false;
  std::chrono::steady_clock::time_point step_ready_{};  // when the next step may go

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
